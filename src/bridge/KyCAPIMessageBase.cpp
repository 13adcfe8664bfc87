#include "bridge/KyCAPIMessageBase.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "runtime/KyCRTMessageBase.h"

namespace KyCommonAPI {

namespace {
constexpr const wchar_t* kPostNotImplemented = L"Post not implemented !";
constexpr const wchar_t* kSendNotImplemented = L"Send not implemented !";
} // namespace

const fe::Type& KyCAPIMessageBase::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageBase", fe::TypeFlags::Abstract)
          .Base<fe::Object>()
          .Build();
  return type;
}

KyCAPIMessageBase::~KyCAPIMessageBase() {
  ReleaseMessage();
}

void KyCAPIMessageBase::Post(const fe::Ref<fe::Object>&) {
  throw fe::ArgumentException(kPostNotImplemented);
}

void KyCAPIMessageBase::Post() {
  if (m_pMessage == nullptr)
    throw fe::MemberAccessException(kPostNotImplemented);
  m_pMessage->Post();
}

void KyCAPIMessageBase::Send(const fe::Ref<fe::Object>&) {
  throw fe::ArgumentException(kSendNotImplemented);
}

void KyCAPIMessageBase::Send() {
  if (m_pMessage == nullptr)
    throw fe::MemberAccessException(kSendNotImplemented);
  m_pMessage->Send();
}

void KyCAPIMessageBase::SetMessage(KyCRTMessageBase* pMessage) {
  m_pMessage = pMessage;
}

KyCRTMessageBase* KyCAPIMessageBase::GetMessage() const {
  return m_pMessage;
}

void KyCAPIMessageBase::Dispose() {
  Dispose(true);
}

void KyCAPIMessageBase::Dispose(bool) {
  ReleaseMessage();
}

void KyCAPIMessageBase::ReleaseMessage() noexcept {
  // The native message was made with new by the subclass; its virtual
  // destructor destroys and frees it.
  delete m_pMessage;
  m_pMessage = nullptr;
}

bool KyCAPIMessageBase::EqualsByMessage(const fe::Object* other) const noexcept {
  try {
    if (other == nullptr || &other->GetType() != &GetType())
      return false;
    const auto* pOther = dynamic_cast<const KyCAPIMessageBase*>(other);
    if (pOther == nullptr || m_pMessage == nullptr || pOther->m_pMessage == nullptr)
      return false;
    return *m_pMessage == *pOther->m_pMessage;
  } catch (...) {
    // A comparison that fails is no equality; nothing escapes.
    return false;
  }
}

} // namespace KyCommonAPI
