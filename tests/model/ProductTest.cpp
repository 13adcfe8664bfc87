#include "generated/marshal/records/product.h"
#include "frontend/Box.h"
#include "generated/native/enums/keys.h"
#include "generated/native/enums/values.h"
#include "generated/twin/enums/keys.h"
#include "generated/twin/enums/region.h"
#include "generated/twin/enums/values.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

TEST(ProductTest, NativeDefaultsAndTwinDefaults) {
  ::KySProductInfo n;
  EXPECT_EQ(n.eProduct, ::EProduct::ePROD_Unknown);
  EXPECT_TRUE(n.sName.IsEmpty());
  EXPECT_TRUE(n.sCulture.IsEmpty());
  EXPECT_EQ(n.iCultureLCID, 0);
  EXPECT_EQ(n.iRegionCountryID, ::ERegion::eREG_WW);
  Consts::KySProductInfo t;
  EXPECT_EQ(t.eProduct, Consts::EProduct::ePROD_Unknown);
  EXPECT_TRUE(t.sName.IsNull());
  EXPECT_TRUE(t.sVersion.IsNull());
  EXPECT_TRUE(t.sCulture.IsNull());
}

TEST(ProductTest, ProcessWideInformationConvertsAllSixFields) {
  ::KySProductInfo info;
  info.eProduct = ::EProduct::ePROD_Verivo;
  info.sName = L"Verivo";
  info.sVersion = L"5.1";
  info.iCultureLCID = 1031;
  info.iRegionCountryID = ::ERegion::eREG_DEU;
  KyCProduct::Set(info);
  auto t = ToFrontEnd(KyCProduct::Get());
  EXPECT_EQ(t->eProduct, Consts::EProduct::ePROD_Verivo);
  EXPECT_EQ(t->sName, L"Verivo");
  EXPECT_EQ(t->sVersion, L"5.1");
  // An empty culture arrives as the empty text, so start-up falls back.
  EXPECT_FALSE(t->sCulture.IsNull());
  EXPECT_EQ(t->sCulture, L"");
  EXPECT_EQ(t->iCultureLCID, 1031);
  EXPECT_EQ(t->iRegionCountryID, Consts::ERegion::eREG_DEU);
  EXPECT_EQ(static_cast<int32_t>(KyCProduct::m_sProductInfo.eProduct), 18);
  EXPECT_NE(ToFrontEnd(KyCProduct::Get()), t);
}

TEST(ProductTest, RegionsAreTheNumericCountryCodes) {
  const std::pair<Consts::ERegion, int32_t> cases[] = {
      {Consts::ERegion::eREG_CE, 900},  {Consts::ERegion::eREG_WW, 0},    {Consts::ERegion::eREG_AFG, 4},
      {Consts::ERegion::eREG_DEU, 276}, {Consts::ERegion::eREG_USA, 840}, {Consts::ERegion::eREG_ZWE, 716},
      {Consts::ERegion::eREG_ALA, 248}, {Consts::ERegion::eREG_BES, 535}, {Consts::ERegion::eREG_SSD, 728},
  };
  for (const auto& [region, code] : cases)
    EXPECT_EQ(static_cast<int32_t>(region), code) << Text(region);
  auto members = fe::TypeOf<Consts::ERegion>().GetEnumMembers();
  ASSERT_EQ(members.size(), 250u);
  EXPECT_EQ(std::wstring(members[0].name), L"eREG_CE");
  EXPECT_EQ(std::wstring(members[1].name), L"eREG_WW");
  EXPECT_EQ(std::wstring(members[249].name), L"eREG_ZWE");
}

TEST(ProductTest, EnumerationTextForms) {
  // A value with two names prints the first declared one.
  EXPECT_EQ(Text(Consts::EProduct::ePROD_TestSuite), L"ePROD_telvixProject");
  EXPECT_EQ(Text(Consts::EInterfaceModelType::eIMT_LowerJaw), L"eIMT_FirstModel");
  EXPECT_EQ(Text(Consts::EInterfaceModelVertexTransformation::eIMVT_Last), L"eIMVT_IncisalPin");
  // A value without a member prints as its number.
  EXPECT_EQ(Text(static_cast<Consts::EProduct>(99)), L"99");
  EXPECT_EQ(Text(Consts::EProductGroup::eProdGroup_Unkown), L"eProdGroup_Unkown");
  // Flag sets print joined names; other bit sets print combinations as numbers.
  EXPECT_EQ(Text(static_cast<Consts::KyEGuiKeyFilter>(6)), L"eGKF_TargetKind, eGKF_TargetID");
  EXPECT_EQ(Text(Consts::KyEGuiKeyFilter::eGKF_All), L"eGKF_All");
  EXPECT_EQ(Text(static_cast<Consts::KyEHIDDeviceFlags>(1)), L"eHID_WindowActivated");
  EXPECT_EQ(Text(static_cast<Consts::KyEMagazineFlags>(3)), L"3");
  EXPECT_EQ(Text(static_cast<Consts::ECAIValueDataTypeFlags>(24)), L"24");
}

TEST(ProductTest, EnumerationsKeepTheirValuesOnBothSides) {
  EXPECT_EQ(static_cast<int32_t>(::KyEMenuTarget::eMT_Design), 41);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEMenuTarget::eMT_StackArchive), 71);
  EXPECT_EQ(static_cast<int32_t>(::KyESelectionTarget::eST_GenericMachineInfo), 167);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEControlTargetKind::eCTK_Default), -1);
  EXPECT_EQ(static_cast<int32_t>(::EInterfaceModelType::eIMT_Count), 25);
  EXPECT_EQ(static_cast<int32_t>(::EInterfaceModelVertexTransformation::eIMVT_Count), 6);
  EXPECT_EQ(static_cast<int32_t>(::KyEMagazineFlags::eMF_SlotSelection), 33554432);
  EXPECT_EQ(static_cast<int32_t>(::KyEBaudRates::eBR_500000), 500000);
  EXPECT_EQ(fe::TypeOf<Consts::KyESelectionTarget>().GetEnumMembers().size(), 168u);
  EXPECT_EQ(fe::TypeOf<Consts::EProduct>().FullName(), L"KyCommonAPI.Consts.EProduct");
}

TEST(ProductTest, TypeNamesForTheAllocatorTexts) {
  EXPECT_EQ(NqTypeName<::KySProductInfo>::text, "struct KySProductInfo");
  EXPECT_EQ(NqTypeName<::ERegion>::text, "enum ERegion");
}

} // namespace
