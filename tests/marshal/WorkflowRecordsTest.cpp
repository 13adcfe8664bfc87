/*
 * Checks how workflow message records cross between the native structs and their front-end twins.
 * The conversion tests fill one side, run ToFrontEnd or ToNativeTyped, and compare the result
 * field by field: enumerations keep their number, and the native tristate becomes an optional
 * bool. The other tests pin which name a number prints as when several enumerators share it, and
 * which values new records start with. The tests share no mutable state, so they can run in any
 * order.
 */
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/guiframe.h"
#include "generated/marshal/records/workflow.h"
#include "marshal/TextForm.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <optional>

using namespace KyCommonAPI;

namespace {

// Gives the typed conversion an object whose exact class is not the level-one twin but lies below
// it. The class adds no fields; its own type registration is the only difference.
class DerivedLevel1 : public Consts::SWorkflowMessageMapLevel1Data {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedLevel1::TypeOf() {
  // The function-local static builds the type on the first call and returns the same object
  // afterwards, so types can be compared by address.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedLevel1")
                                    .Base<Consts::SWorkflowMessageMapLevel1Data>()
                                    .Build();
  return type;
}

TEST(WorkflowRecordsTest, LevelOneRecordConvertsToANewTwinFieldByField) {
  ::SWorkflowMessageMapLevel1Data native{};
  // The cast ties the check to the number: 50 must arrive as eWMML1_MillActivate on the twin.
  native.eElement = static_cast<::EWorkflowMessageMapLevel1>(50);
  native.bEnableWindow = true;
  // The sign decides and not the exact value: -7 reads as false just as -1 does.
  native.isVisible = KyCTristate(-7);
  native.eTooltip = static_cast<::KyEDisabledToolTip>(0);

  const fe::Ref<Consts::SWorkflowMessageMapLevel1Data> twin = ToFrontEnd(native);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->eElement, Consts::EWorkflowMessageMapLevel1::eWMML1_MillActivate);
  EXPECT_TRUE(twin->bEnableWindow);
  EXPECT_EQ(twin->isVisible, std::optional<bool>(false));
  EXPECT_EQ(twin->eTooltip, Consts::KyEDisabledToolTip::eDTT_Ignore);
  // A second conversion of the same record makes another twin, so a change through one reference
  // does not show in the other.
  EXPECT_NE(ToFrontEnd(native), twin);

  // A value that names no member passes unchanged.
  native.eTooltip = static_cast<::KyEDisabledToolTip>(54);
  EXPECT_EQ(static_cast<int32_t>(ToFrontEnd(native)->eTooltip), 54);
}

TEST(WorkflowRecordsTest, TypedConversionBackWritesTheTristateAsOneMinusOneOrZero) {
  struct Case {
    std::optional<bool> isVisible;
    int32_t iNative;
  };
  // Read together with the test above, the tristate does not survive a round trip bit for bit: a
  // native -7 reads as false, and false is written as -1.
  for (const Case c : {Case{true, 1}, Case{false, -1}, Case{std::nullopt, 0}}) {
    auto twin = fe::New<Consts::SWorkflowMessageMapLevel1Data>();
    twin->eElement = Consts::EWorkflowMessageMapLevel1::eWMML1_Unknown;
    twin->bEnableWindow = true;
    twin->isVisible = c.isVisible;
    twin->eTooltip = Consts::KyEDisabledToolTip::eDTT_CollisionDetected;
    ConversionContext ctx;
    // The result is a raw pointer that the test does not free, and it is read only while the
    // context given to the conversion is in scope.
    const ::SWorkflowMessageMapLevel1Data* native =
        Marshal<::SWorkflowMessageMapLevel1Data>::ToNativeTyped(twin.get(), ctx);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->eElement, ::EWorkflowMessageMapLevel1::eWMML1_Unknown);
    EXPECT_TRUE(native->bEnableWindow);
    EXPECT_EQ(static_cast<int32_t>(native->isVisible), c.iNative);
    EXPECT_EQ(native->eTooltip, ::KyEDisabledToolTip::eDTT_CollisionDetected);
  }
  // Typed: a class derived from the twin converts too.
  auto derived = fe::New<DerivedLevel1>();
  derived->eElement = Consts::EWorkflowMessageMapLevel1::eWMML1_HubActivate;
  ConversionContext ctx;
  const ::SWorkflowMessageMapLevel1Data* native =
      Marshal<::SWorkflowMessageMapLevel1Data>::ToNativeTyped(derived.get(), ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->eElement, ::EWorkflowMessageMapLevel1::eWMML1_HubActivate);
}

TEST(WorkflowRecordsTest, SharedMarginValuesPrintTheirFirstNameAndPassUnchanged) {
  // Where enumerators share a number, the text form cannot know which one was written and gives
  // the first name: eWMML3M_ToolCut prints as eWMML3M_FirstTool.
  EXPECT_EQ(Rules::TextFormOf(Consts::EWorkflowMessageMapLevel3Margin::eWMML3M_ToolCut),
            L"eWMML3M_FirstTool");
  EXPECT_EQ(Rules::TextFormOf(Consts::EWorkflowMessageMapLevel3Margin::eWMML3M_Back),
            L"eWMML3M_FirstMessage");
  EXPECT_EQ(Rules::TextFormOf(Consts::EWorkflowMessageMapLevel3Margin::eWMML3M_NumMessages),
            L"eWMML3M_AfterTool");
  EXPECT_EQ(static_cast<int32_t>(Consts::EWorkflowMessageMapLevel3Margin::eWMML3M_UnlockTools), 29);
  EXPECT_EQ(Rules::TextFormOf(Consts::EWorkflowMessageMapLevel3Restoration::eWMML3R_Undefined),
            L"eWMML3R_FirstMessage");
  // 54 has no member, so the text form falls back to the decimal number.
  EXPECT_EQ(Rules::TextFormOf(static_cast<Consts::KyEDisabledToolTip>(54)), L"54");
  EXPECT_EQ(static_cast<int32_t>(::KyEDisabledToolTip::eDTT_IntegratedImplantologyNotAvailable), 57);
  EXPECT_EQ(static_cast<int32_t>(::KyEDisabledToolTip::eDTT_NotAllMultilayerSplit), 53);
}

TEST(WorkflowRecordsTest, FrontEndOnlyLevelRecordsStartAtZero) {
  auto admin = fe::New<Consts::KySWorkflowMessageLevel2AdministrationData>();
  EXPECT_EQ(static_cast<int32_t>(admin->eElement), 0);
  EXPECT_FALSE(admin->bEnableWindow);
  EXPECT_FALSE(admin->bIsVisible);
  auto margin = fe::New<Consts::KySWorkflowMessageLevel3MarginData>();
  EXPECT_EQ(margin->eElement, Consts::EWorkflowMessageMapLevel3Margin::eWMML3M_FirstMessage);
  EXPECT_FALSE(margin->bEnableWindow);
  EXPECT_EQ(Consts::KySWorkflowMessageLevel2StackDesignData::TypeOf().FullName(),
            L"KyCommonAPI.Consts.KySWorkflowMessageLevel2StackDesignData");
}

TEST(WorkflowRecordsTest, SenderInfoTwinStartsWithLineMinusOne) {
  auto twin = fe::New<Consts::KySMessageGUIBaseSenderInfo>();
  EXPECT_EQ(twin->uiSendingMsgID, 0u);
  // The two sides start differently: -1 on the twin, 0 in the native record checked below. A new
  // twin is therefore not the same as a converted new native record.
  EXPECT_EQ(twin->iSendingLineNumber, -1);
  for (const fe::String* text : {&twin->sSendingMethod, &twin->sSendingFile}) {
    EXPECT_FALSE(text->IsNull()) << "the empty text, not absent";
    EXPECT_EQ(text->View(), L"");
  }
  const ::KySMessageGUIBaseSenderInfo native;
  EXPECT_EQ(native.iSendingLineNumber, 0);
  EXPECT_TRUE(native.sSendingFile.IsEmpty());
}

} // namespace
