/*
 * Sends the user's choice from a selection list as one native record. The constructors that take a
 * parameter or a bagel item first wrap it in a fresh front-end record and then delegate to the
 * record constructor, so every filled message passes through the same conversion. Post takes a
 * complete record only; a caller with just a parameter or an item has to fill the record itself.
 */
#include "bridge/actions/KyCAPIMessageWFASelectionListLevel2.h"

#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/selection.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"

#include <memory>

namespace KyCommonAPI {

namespace {

using Data = Consts::KySMessageWFASelectionListData;

// The native record belongs to ctx, so the message must be finished while ctx is alive; Construct
// and PostBuilt both keep it open around this call. A null record, or one of a class derived from
// Data, throws here and no message is made.
std::unique_ptr<::KyCRTMessageWFASelectionListLevel2> BuildSelectionList(const fe::Ref<Data>& data,
                                                                         ConversionContext& ctx) {
  return std::make_unique<::KyCRTMessageWFASelectionListLevel2>(
      Actions::RecordToNative<::KySMessageWFASelectionListData>(data, ctx));
}

} // namespace

const fe::Type& KyCAPIMessageWFASelectionListLevel2::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageWFASelectionListLevel2")
          .Base<KyCAPIMessageBase>()
          .Constructor<KyCAPIMessageWFASelectionListLevel2>()
          .Constructor<KyCAPIMessageWFASelectionListLevel2, fe::Ref<Data>>()
          .Constructor<KyCAPIMessageWFASelectionListLevel2, fe::Ref<Consts::KySConfigParametersInfo>,
                       fe::Ref<Consts::KyCSelectionListKey>>()
          .Constructor<KyCAPIMessageWFASelectionListLevel2, fe::Ref<Consts::KySBagelItemInfo>>()
          .Build();
  return type;
}

// Native messages are made with new: the base releases them through their
// virtual destructor.
KyCAPIMessageWFASelectionListLevel2::KyCAPIMessageWFASelectionListLevel2() {
  SetMessage(new ::KyCRTMessageWFASelectionListLevel2());
}

KyCAPIMessageWFASelectionListLevel2::KyCAPIMessageWFASelectionListLevel2(const fe::Ref<Data>& data) {
  Actions::Construct(*this, [&](ConversionContext& ctx) { return BuildSelectionList(data, ctx); });
}

// A delegating constructor needs its argument as an expression, hence the lambda that is called on
// the spot. It returns a record reference, which selects the record constructor.
KyCAPIMessageWFASelectionListLevel2::KyCAPIMessageWFASelectionListLevel2(
    const fe::Ref<Consts::KySConfigParametersInfo>& data, const fe::Ref<Consts::KyCSelectionListKey>& key)
    : KyCAPIMessageWFASelectionListLevel2([&] {
        auto record = fe::New<Data>();
        record->selectionListKey = key;
        record->m_ParameterInfo = data;
        return record;
      }()) {}

KyCAPIMessageWFASelectionListLevel2::KyCAPIMessageWFASelectionListLevel2(
    const fe::Ref<Consts::KySBagelItemInfo>& data)
    : KyCAPIMessageWFASelectionListLevel2([&] {
        auto record = fe::New<Data>();
        // A bagel item comes without a list key, so a fixed one is made here; the target eST_Bagel
        // is what marks the answer as a bagel choice.
        record->selectionListKey = fe::New<Consts::KyCSelectionListKey>(
            Consts::KyESelectionTarget::eST_Bagel, Consts::KyESelectionTargetKind::eSTK_None, fe::String::Empty);
        record->m_BagelItemInfo = data;
        return record;
      }()) {}

// Replaces the whole held message, so nothing from an earlier record remains in it.
void KyCAPIMessageWFASelectionListLevel2::Post(const fe::Ref<Data>& data) {
  Actions::PostBuilt<::KyCRTMessageWFASelectionListLevel2>(
      *this, [&](ConversionContext& ctx) { return BuildSelectionList(data, ctx); });
}

bool KyCAPIMessageWFASelectionListLevel2::Equals(const fe::Object* other) const {
  return EqualsByMessage(other);
}

} // namespace KyCommonAPI
