#include "native/NqException.h"

#include "base/NqRTTI.h"

namespace {

const char* OrEmpty(const char* psz) {
  return psz ? psz : "";
}

constexpr NqRTTI kNqExceptionType{L"NqException"};

} // namespace

NqException::NqException(const char* file, unsigned int line, const char* function)
    : m_file(OrEmpty(file)), m_line(line), m_function(OrEmpty(function)) {}

NqException::~NqException() = default;

void NqException::Throw() const {
  throw *this;
}

const NqRTTI& NqException::GetRTTI() const {
  return kNqExceptionType;
}

bool NqException::IsKindOf(const NqRTTI& rType) const {
  return &rType == &kNqExceptionType;
}

NqExceptionContainer::NqExceptionContainer(const char* file, unsigned int line, const char* function)
    : m_file(OrEmpty(file)), m_line(line), m_function(OrEmpty(function)) {}

NqExceptionContainer::~NqExceptionContainer() = default;

void NqExceptionContainer::Throw() const {
  throw *this;
}
