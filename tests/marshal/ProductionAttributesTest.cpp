/*
 * Checks through reflection that the generated twin records carry the attributes expected of them.
 * Both tests start from a type descriptor obtained with TypeOf(): one goes on to single fields and
 * reads the values stored in their attributes, the other asks the type itself whether an attribute
 * is present. Nothing is converted and no record is constructed, so a failure here points at the
 * type descriptions and not at marshalling.
 */
#include "generated/twin/All.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCIgnoreValueAttribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Fields are looked up by name at run time, so renaming a field in a twin breaks a row here
// without a compile error.
TEST(ProductionAttributesTest, IgnoreValuesStandOnTheirFields) {
  struct Case {
    // The row refers to the descriptor returned by TypeOf() and does not own it.
    const fe::Type& type;
    const wchar_t* field;
    // Member name as text, so rows with different enumerations fit one table.
    const wchar_t* value;
  };
  const std::vector<Case> cases = {
      {Consts::KySStackOrderInfo::TypeOf(), L"m_eStatus", L"eSS_Ignore"},
      {Consts::KySStackOrderInfo::TypeOf(), L"m_eStackMode", L"eSMT_Ignore"},
      {Consts::KySStackJobInfo::TypeOf(), L"m_eStackJobStatus", L"eJS_Ignore"},
      {Consts::KySStackJobInfo::TypeOf(), L"m_eStackRestorationType", L"eSTRT_RestorationUnknown"},
      {Consts::KySDeviceTypeItem::TypeOf(), L"m_eDeviceType", L"eDT_Ignore"},
      {Consts::KySPrintingModeItem::TypeOf(), L"m_ePrintingMode", L"e3DPM_Unknown"},
      {Consts::KySPrinterPixelSizeItem::TypeOf(), L"m_ePrinterPixelSize", L"e3DPR_Unknown"},
      {Consts::KySBlockInfo::TypeOf(), L"eStatusIcon", L"eBSI_Ignore"},
      {Consts::KySConfigDeviceInfo::TypeOf(), L"m_eDeviceType", L"eDT_Ignore"},
      {Consts::KySConfigDeviceInfo::TypeOf(), L"m_eStatusIcon", L"eDSI_Ignore"},
      {Consts::KySConfigDeviceInfo::TypeOf(), L"m_eDeviceStatus", L"eDS_Ignore"},
      {Consts::KySConfigDeviceInfo::TypeOf(), L"m_eDeviceFamily", L"eDF_Ignore"},
      {Consts::KySDeviceConfigurationRVL::TypeOf(), L"m_eRVLType", L"eDT_Ignore"},
      {Consts::KySDeviceConfigurationRVL::TypeOf(), L"m_eDeviceStatus", L"eDS_Ignore"},
      {Consts::KySDeviceConfigurationRVXL::TypeOf(), L"m_eRVXLType", L"eDT_Ignore"},
      {Consts::KySDeviceConfigurationRVXL::TypeOf(), L"m_eDeviceFamily", L"eDF_Ignore"},
      {Consts::KySConfigDeviceServiceInfo::TypeOf(), L"m_eDeviceType", L"eDT_Ignore"},
      {Consts::KySConfigDeviceServiceItemInfo::TypeOf(), L"m_eService", L"eCS_Unknown"},
      {Consts::KySConfigDeviceServiceItemInfo::TypeOf(), L"m_eServiceType", L"eST_Ignore"},
      {Consts::KySLegendItemInfo::TypeOf(), L"m_eValueColor", L"eLVC_Ignore"},
      // The generic selector names members of other enumerations, the tristate too.
      {Consts::TzSGenericSelectorInfo::TypeOf(), L"m_eElementStatus", L"eDBES_Ignore"},
      {Consts::TzSGenericSelectorInfo::TypeOf(), L"m_eElementLayer", L"eREL_Ignore"},
      {Consts::TzSGenericSelectorInfo::TypeOf(), L"m_isMultilayer", L"eRM_Ignore"},
  };
  for (const auto& c : cases) {
    const fe::FieldInfo* field = c.type.GetField(c.field);
    // A missing field ends the whole test, since the next step dereferences the pointer; the rows
    // after it are then not checked.
    ASSERT_NE(field, nullptr) << c.type.Name().ToStdWString() << "::" << std::wstring(c.field);
    auto ignore = field->GetCustomAttribute<KyCIgnoreValueAttribute>();
    ASSERT_NE(ignore, nullptr) << std::wstring(c.field);
    // Compares the printed form of the stored value, so the attribute has to hold something that
    // prints as the member name; a bare number would not match.
    EXPECT_EQ(ignore->Value().ToString(), c.value) << std::wstring(c.field);
  }
  // These two fields are checked for a default value, which has to be a bool holding true.
  for (const auto* field : {Consts::KySBlockInfo::TypeOf().GetField(L"m_tsIsBlockImageVisible"),
                            Consts::KySConfigOptionInfo::TypeOf().GetField(L"m_tsIsAlternativeDBEnabled")}) {
    ASSERT_NE(field, nullptr);
    auto defaults = field->GetCustomAttribute<fe::DefaultValueAttribute>();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->Value().Get<bool>(), true);
  }
}

// The absence half is a sample: a record named in neither list is not checked, so adding the
// attribute to one more type goes unnoticed unless it is listed below.
TEST(ProductionAttributesTest, ViewModelsAreGeneratedForTheNamedRecordsOnly) {
  for (const fe::Type* type :
       {&Consts::KySDMUMagazine::TypeOf(), &Consts::KySDMUMagazineType::TypeOf(),
        &Consts::KySMagazineSummary::TypeOf(), &Consts::KySMultiblockAdapterItemInfo::TypeOf(),
        &Consts::KySStackOrderInfo::TypeOf(), &Consts::KySStackBlockInfo::TypeOf(),
        &Consts::KySBlockColorInfo::TypeOf(), &Consts::KySDentineBlockInfo::TypeOf(),
        &Consts::KySMillOptionsInfo::TypeOf(), &Consts::KySConfigDeviceInfo::TypeOf(),
        &Consts::KySDeviceConfigurationRVXL::TypeOf(), &Consts::KySAddDeviceInfo::TypeOf(),
        &Consts::KySGenericMachineInfo::TypeOf(), &Consts::KySConfigDeviceServiceInfo::TypeOf(),
        &Consts::KySConfigParametersInfo::TypeOf(), &Consts::KySParameterListItemInfo::TypeOf(),
        &Consts::KySLegendItemInfo::TypeOf()})
    EXPECT_NE(type->GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr)
        << type->Name().ToStdWString();
  // Needed as a counterpart: with the first loop alone, the test would also pass if every type
  // reported the attribute.
  for (const fe::Type* type : {&Consts::KySNewMillAvailableBur::TypeOf(),
                               &Consts::KySStackJobGroupInfo::TypeOf(), &Consts::KySMachineInfo::TypeOf(),
                               &Consts::KySToolAidItemInfo::TypeOf(), &Consts::KySColorRange::TypeOf()})
    EXPECT_EQ(type->GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr)
        << type->Name().ToStdWString();
}

} // namespace
