#include "frontend/Exception.h"
#include "generated/marshal/records/machines.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KyCommonAPI;

namespace {

TEST(MachineRecordsTest, DeviceRecordDefaultsOnBothSides) {
  ::KySDeviceConfigurationRVXL rvxl;
  EXPECT_EQ(rvxl.m_eDeviceFamily, ::KyEDeviceFamily::eDF_MillDevices);
  EXPECT_EQ(rvxl.m_eStatusIcon, ::KyEDeviceStatusIcon::eDSI_Undefined);
  EXPECT_EQ(rvxl.m_eDeviceStatus, ::KyEDeviceStatus::eDS_Unknown);
  EXPECT_EQ(rvxl.m_eRVXLType, ::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(rvxl.m_eExtractionUnit, ::KyEExtractionUnits::eEU_Unknown);
  EXPECT_TRUE(rvxl.m_isIPStackEnabled);
  EXPECT_TRUE(rvxl.m_isDescriptionEnabled);
  EXPECT_FALSE(rvxl.m_isSpindleRunTimeVisible);
  EXPECT_EQ(rvxl.m_sIpAdress, L"##ignore##");
  EXPECT_TRUE(rvxl.m_sInfoText.IsEmpty());
  for (const auto* item :
       {&rvxl.m_isManualBlockFixation, &rvxl.m_isTwoBursets, &rvxl.m_isBurSet1Enabled,
        &rvxl.m_isBurSet2Enabled, &rvxl.m_isScanner, &rvxl.m_isBarCodeReader, &rvxl.m_isLargeWaterTank,
        &rvxl.m_isCleaningProcessDry, &rvxl.m_isCleaningProcessWet, &rvxl.m_isSpindleTouch}) {
    EXPECT_EQ(item->eMsgAction, ::KyEMessageAction::eMA_Create);
    EXPECT_EQ(item->isEnabled, 1);
    EXPECT_EQ(item->isSelected, -1);
    EXPECT_TRUE(item->m_bHighlight);
  }
  Consts::KySDeviceConfigurationRVXL rvxlTwin;
  EXPECT_EQ(rvxlTwin.m_eRVXLType, Consts::KyEDeviceType::eDT_Ignore);
  EXPECT_FALSE(rvxlTwin.m_isScanner);
  EXPECT_FALSE(rvxlTwin.m_isIPStackEnabled);

  ::KySDeviceConfigurationRVL rvl;
  EXPECT_EQ(rvl.m_eRVLType, ::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(rvl.m_eStatusIcon, ::KyEDeviceStatusIcon::eDSI_Undefined);
  EXPECT_EQ(Consts::KySDeviceConfigurationRVL().m_eRVLType, Consts::KyEDeviceType::eDT_Ignore);
  ::KySConfigDeviceInfo device;
  EXPECT_EQ(device.m_eDeviceFamily, ::KyEDeviceFamily::eDF_Ignore);
  EXPECT_EQ(device.m_sDeviceName, L"##ignore##");
  EXPECT_EQ(::KySInterfaceDescItem().m_eInterface, ::KyEInterfaces::eI_Ignore);
  EXPECT_EQ(Consts::KySInterfaceDescItem().m_eInterface, Consts::KyEInterfaces::eI_Serial);
  EXPECT_EQ(::KySComPortDescItem().m_sComPort, L"##ignore##");
  EXPECT_EQ(::KySBaudRateDescItem().m_uiBaudRate, 0u);
}

TEST(MachineRecordsTest, AddDeviceAnswerCarriesTheTwinsPortNotTheNativeOne) {
  ::KySAddDeviceInfoResponse n;
  EXPECT_EQ(n.m_eInterface, ::KyEInterfaces::eI_Ignore);
  EXPECT_EQ(n.m_uiNetworkPort, 28930u);
  EXPECT_EQ(n.m_sSerialPort, L"##ignore##");

  auto t = fe::New<Consts::KySAddDeviceInfoResponse>();
  EXPECT_EQ(t->m_eInterface, Consts::KyEInterfaces::eI_Ignore);
  EXPECT_EQ(t->m_sSerialPort, L"##ignore##");
  EXPECT_EQ(t->m_sNetworkHost, L"##ignore##");
  EXPECT_EQ(t->m_uiNetworkPort, 0u);
  ConversionContext ctx;
  auto* fromDefault = ToNative<::KySAddDeviceInfoResponse>(t, ctx);
  ASSERT_NE(fromDefault, nullptr);
  EXPECT_EQ(fromDefault->m_eInterface, ::KyEInterfaces::eI_Ignore);
  EXPECT_EQ(fromDefault->m_sSerialPort, L"##ignore##");
  EXPECT_EQ(fromDefault->m_sNetworkHost, L"##ignore##");
  EXPECT_EQ(fromDefault->m_uiSerialBaudrate, 0u);
  EXPECT_EQ(fromDefault->m_uiNetworkPort, 0u);

  t->m_eInterface = Consts::KyEInterfaces::eI_Network;
  t->m_sNetworkHost = fe::String(L"10.0.0.7");
  t->m_sSerialPort = fe::String();
  t->m_uiNetworkPort = 8080;
  auto* n2 = ToNative<::KySAddDeviceInfoResponse>(t, ctx);
  EXPECT_EQ(n2->m_eInterface, ::KyEInterfaces::eI_Network);
  EXPECT_EQ(n2->m_sNetworkHost, L"10.0.0.7");
  EXPECT_TRUE(n2->m_sSerialPort.IsEmpty());
  EXPECT_EQ(n2->m_uiNetworkPort, 8080u);
  EXPECT_THROW(ToNative<::KySAddDeviceInfoResponse>(fe::Ref<Consts::KySAddDeviceInfoResponse>(), ctx),
               fe::NullReferenceException);
}

TEST(MachineRecordsTest, ConfigurationPagesRoundTripWithTheirListsAndItemStates) {
  ::KySDeviceConfigurationRVXL n;
  n.m_isScanner.isSelected = KyCTristate(1);
  n.m_isSpindleTouch.eMsgAction = ::KyEMessageAction::eMA_Delete;
  n.m_uiPort = 4000;
  n.m_eSpindleType = ::KyEMillSpindleType::eMST_Type2;
  n.m_eRVXLAction = ::KyERVXLAction::eRVXLA_DownloadFirmware;
  n.m_isIPStackEnabled = false;
  auto t = ToFrontEnd(n);
  ASSERT_TRUE(t->m_isScanner && t->m_isSpindleTouch && t->m_isCleaningProcessWet);
  EXPECT_EQ(t->m_isScanner->isSelected, std::optional<bool>(true));
  EXPECT_EQ(t->m_isSpindleTouch->eMsgAction, Consts::KyEMessageAction::eMA_Delete);
  EXPECT_EQ(t->m_uiPort, 4000u);
  EXPECT_FALSE(t->m_isIPStackEnabled);

  t->m_isTwoBursets = nullptr;
  ConversionContext ctx;
  auto* back = ToNative<::KySDeviceConfigurationRVXL>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_isScanner.isSelected, 1);
  EXPECT_EQ(back->m_isTwoBursets.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_FALSE(back->m_isTwoBursets.m_bHighlight);
  EXPECT_EQ(back->m_eSpindleType, ::KyEMillSpindleType::eMST_Type2);
  EXPECT_FALSE(back->m_isIPStackEnabled);

  ::KySAddDeviceInfo add;
  ::KySInterfaceDescItem network;
  network.m_eInterface = ::KyEInterfaces::eI_Network;
  add.m_InterfacesList.AddTail(network);
  ::KySBaudRateDescItem rate;
  rate.m_uiBaudRate = 115200;
  add.m_BaudRatesList.AddTail(rate);
  add.m_bNetworkPortValid = true;
  auto addTwin = ToFrontEnd(add);
  EXPECT_EQ((*addTwin->m_InterfacesList)[0]->m_eInterface, Consts::KyEInterfaces::eI_Network);
  EXPECT_EQ((*addTwin->m_BaudRatesList)[0]->m_uiBaudRate, 115200u);
  EXPECT_EQ(addTwin->m_ComPortsList->Count(), 0u);
  auto* addBack = ToNative<::KySAddDeviceInfo>(addTwin, ctx);
  EXPECT_EQ(addBack->m_BaudRatesList.GetCount(), 1u);
  EXPECT_TRUE(addBack->m_bNetworkPortValid);
}

TEST(MachineRecordsTest, GenericMachineFillsEachAbsentSliderWithItsOwnNewRange) {
  ::KySGenericMachineInfo n;
  EXPECT_EQ(n.m_iSerialNumber, -1);
  EXPECT_EQ(n.m_sName, L"##ignore##");
  EXPECT_EQ(n.m_eConfigFileStatus, ::KyEConfigFileStatus::eCFS_Ignore);
  EXPECT_EQ(Consts::KySGenericMachineInfo().m_iSerialNumber, 0);

  auto t = fe::New<Consts::KySGenericMachineInfo>();
  t->m_sName = fe::String(L"other maker");
  ConversionContext ctx;
  auto* native = ToNative<::KySGenericMachineInfo>(t, ctx);
  ASSERT_NE(native, nullptr);
  ASSERT_TRUE(t->m_InstrumentDiameterSlider && t->m_AxisASlider && t->m_AxisBSlider);
  EXPECT_NE(t->m_AxisASlider, t->m_AxisBSlider);
  EXPECT_NE(t->m_InstrumentDiameterSlider, t->m_AxisASlider);
  // Each new range carries the twin's own range defaults.
  EXPECT_EQ(native->m_AxisBSlider.m_iPrecision, -1);
  EXPECT_EQ(native->m_AxisBSlider.isVisible, 0);
  EXPECT_EQ(native->m_sName, L"other maker");
  EXPECT_TRUE(native->m_sCustomFilePath.IsEmpty());

  // A present slider is kept and converted.
  auto slider = fe::New<Consts::KySRangeInfo>();
  slider->m_dMaximum = 12.0;
  t->m_AxisASlider = slider;
  native = ToNative<::KySGenericMachineInfo>(t, ctx);
  EXPECT_EQ(t->m_AxisASlider, slider);
  EXPECT_EQ(native->m_AxisASlider.m_dMaximum, 12.0);

  auto axis = fe::New<Consts::KySAxisGenericMachineInfo>();
  axis->m_nAxisNumber = 5;
  t->m_AxisList = fe::New<fe::List<fe::Ref<Consts::KySAxisGenericMachineInfo>>>();
  t->m_AxisList->Add(axis);
  native = ToNative<::KySGenericMachineInfo>(t, ctx);
  ASSERT_EQ(native->m_AxisList.GetCount(), 1u);
  auto back = ToFrontEnd(*native);
  EXPECT_EQ((*back->m_AxisList)[0]->m_nAxisNumber, 5);
  EXPECT_EQ(back->m_AxisASlider->m_dMaximum, 12.0);
}

TEST(MachineRecordsTest, MachinePropertyFillsItsRangeAndKeepsItsIds) {
  ::KySMachinePropertyInfo n;
  EXPECT_EQ(n.m_MachinePropertyID, -1);
  EXPECT_EQ(n.m_ListItemID, -1);
  EXPECT_EQ(::KySMachinePropertyListItemInfo().m_MachinePropertyListItemID, -1);
  EXPECT_EQ(::KySMachineInfo().m_MachineID, 0);

  auto property = fe::New<Consts::KySMachinePropertyInfo>();
  property->m_eControlType = Consts::KyEMachineControlType::eMCT_ComboBox;
  auto entry = fe::New<Consts::KySMachinePropertyListItemInfo>();
  entry->m_sHeader = fe::String(L"entry");
  property->m_ListItems = fe::New<fe::List<fe::Ref<Consts::KySMachinePropertyListItemInfo>>>();
  property->m_ListItems->Add(entry);
  auto page = fe::New<Consts::KySConfigGenericMachinesInfo>();
  page->m_MachineProperties = fe::New<fe::List<fe::Ref<Consts::KySMachinePropertyInfo>>>();
  page->m_MachineProperties->Add(property);
  page->m_eMachinePropertyCommand = Consts::KyEGenericMachinesCommand::eGMC_SelectedChanged;
  page->m_CommandID = 3;
  ConversionContext ctx;
  auto* native = ToNative<::KySConfigGenericMachinesInfo>(page, ctx);
  ASSERT_NE(native, nullptr);
  // The property inside the list was filled in the caller's object too.
  ASSERT_TRUE(property->m_rangeInfo);
  EXPECT_EQ(native->m_eMachinePropertyCommand, ::KyEGenericMachinesCommand::eGMC_SelectedChanged);
  EXPECT_EQ(native->m_CommandID, 3);
  auto back = ToFrontEnd(*native);
  ASSERT_EQ(back->m_MachineProperties->Count(), 1u);
  const auto& p = (*back->m_MachineProperties)[0];
  EXPECT_EQ(p->m_eControlType, Consts::KyEMachineControlType::eMCT_ComboBox);
  EXPECT_EQ((*p->m_ListItems)[0]->m_sHeader, L"entry");
  EXPECT_EQ(p->m_MachinePropertyID, 0);
  EXPECT_EQ(back->m_Machines->Count(), 0u);
}

TEST(MachineRecordsTest, DeviceServicesCarryOnlyTheirItemState) {
  ::KySConfigDeviceServiceInfo n;
  n.m_uiSortIndex = 9;
  n.m_sGroupID = L"G";
  n.isVisible = KyCTristate(-1);
  n.m_eDeviceType = ::KyEDeviceType::eDT_DMUMag;
  ::KySConfigDeviceServiceItemInfo item;
  item.m_eService = ::KyEConfigService::eCS_OpenChuck;
  item.m_eServiceType = ::KyEServiceType::eST_Toggle;
  item.m_tsToggle = KyCTristate(1);
  item.m_sGroupDescription = L"D";
  n.m_aServiceListe.AddTail(item);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->isVisible, std::optional<bool>(false));
  EXPECT_EQ(t->m_uiSortIndex, 0u);
  EXPECT_TRUE(t->m_sGroupID.IsNull());
  const auto& itemTwin = (*t->m_aServiceListe)[0];
  EXPECT_EQ(itemTwin->m_eService, Consts::KyEConfigService::eCS_OpenChuck);
  EXPECT_TRUE(itemTwin->m_sGroupDescription.IsNull());
  EXPECT_EQ(itemTwin->m_sDescription, L"##ignore##");

  itemTwin->m_uiSortIndex = 4;
  itemTwin->m_eGroupMode = static_cast<Consts::KyEGroupMode>(2);
  ConversionContext ctx;
  auto* back = ToNative<::KySConfigDeviceServiceInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->isVisible, -1);
  EXPECT_EQ(back->m_uiSortIndex, 0u);
  NqList<::KySConfigDeviceServiceItemInfo>::Iterator<17> it(back->m_aServiceListe);
  const auto& itemBack = it.getNext();
  EXPECT_EQ(itemBack.m_uiSortIndex, 0u);
  EXPECT_EQ(itemBack.m_eGroupMode, ::KyEGroupMode::eGM_Ignore);
  EXPECT_EQ(itemBack.m_tsToggle, 1);
  EXPECT_EQ(itemBack.m_eServiceType, ::KyEServiceType::eST_Toggle);
}

} // namespace
