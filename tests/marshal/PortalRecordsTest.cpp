/*
 * Checks how portal orders, received orders, control messages, configuration requests and their
 * nested parts convert between native records and front-end twins. Native records start with
 * literal texts and embedded parts, while fresh twins hold null references, and the tests follow
 * what becomes of that difference in ToFrontEnd and ToNative. Missing parts fall into two kinds:
 * some keep the native default, others make the whole conversion throw, even from deep inside an
 * order. CompleteRestoration and CompleteConfiguration build twins that do convert, which the
 * failure tests then damage in one place at a time. The last tests cover derived classes, at the
 * top level and nested.
 */
#include "support/DerivedTwin.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/portal.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Expected text for the native GUID defaults. It is a real string of 36 characters, so it remains
// distinct from an empty text in the checks below.
constexpr const wchar_t* kZeroGuid = L"00000000-0000-0000-0000-000000000000";

// Gives the member's name for a named value and plain digits for any other, so one helper serves
// both the named defaults and the out-of-range value 42.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// Builds a front-end list in the order given. T is deduced when the items have one reference type;
// a mix of base and derived references needs T spelled out, as the derived list element test does.
template <class T> fe::Ref<fe::List<fe::Ref<T>>> ListOf(std::initializer_list<fe::Ref<T>> items) {
  auto list = fe::New<fe::List<fe::Ref<T>>>();
  for (const auto& item : items)
    list->Add(item);
  return list;
}

// Copies a native list into a vector, front to back, so that contents and order can be compared
// with one equality check. An empty list gives an empty vector.
template <class T> std::vector<T> Elements(const NqList<T>& list) {
  std::vector<T> out;
  typename NqList<T>::template Iterator<17> it(list);
  while (it.hasNext())
    out.push_back(it.getNext());
  return out;
}

// A restoration twin whose required parts are all present.
fe::Ref<Consts::KySPortalComRestorationInfo> CompleteRestoration(int32_t iTooth) {
  // The tooth number is the caller's, so that several restorations can be told apart. The parts
  // below are the ones whose absence makes the conversion throw.
  auto element = fe::New<Consts::KySPortalComRestorationElement>();
  element->m_sRestorationType = fe::String(L"crown");
  element->m_iToothNumber = iTooth;
  // An element without a features record does not convert, so one is attached even though just one
  // flag is set.
  element->m_infoFeatures = fe::New<Consts::KySPortalComRestorationElementFeatures>();
  element->m_infoFeatures->m_bBaseLine = true;
  auto restoration = fe::New<Consts::KySPortalComRestorationInfo>();
  restoration->m_material = fe::New<Consts::KySPortalComMaterialInfo>();
  restoration->m_material->m_sMaterial = fe::String(L"zirconia");
  restoration->m_shadeFinal = fe::New<Consts::KySPortalComShadeInfo>();
  restoration->m_shadeFinal->m_sShadeColor = fe::String(L"A2");
  // Left without texts on purpose: the reference has to be present, but its strings may be null.
  restoration->m_shadeStump = fe::New<Consts::KySPortalComShadeInfo>();
  // The list itself is required, though it may be empty. One element is added so that tests can
  // damage or count something inside it.
  restoration->m_lstElements = ListOf({element});
  return restoration;
}

// Attaches the two parts a configuration needs, both with nothing set. The texts stay null, which
// does not stop the conversion.
fe::Ref<Consts::KySPortalComConfigurationInfo> CompleteConfiguration() {
  auto config = fe::New<Consts::KySPortalComConfigurationInfo>();
  config->m_infoCamera = fe::New<Consts::KySPortalComCameraInfo>();
  config->m_infoSystem = fe::New<Consts::KySPortalComSystemInfo>();
  return config;
}

// Converts freshly constructed native records and reads the twins, then looks at some native
// defaults directly.
TEST(PortalRecordsTest, NativeDefaultsReachTheFrontEndWithTheirLiteralTexts) {
  auto order = ToFrontEnd(::KySPortalComOrder());
  EXPECT_EQ(order->sPortalClientId, L"##ignore##");
  EXPECT_EQ(order->eMsgAction, Consts::KyEMessageAction::eMA_Create);
  EXPECT_EQ(order->m_infoFile->m_sGUID, kZeroGuid);
  // An empty native text becomes an empty front-end string. That differs from the null string a
  // fresh twin holds, so the round trip does not turn empty into absent on the front end.
  EXPECT_EQ(order->m_infoFile->m_sFileName, L""); // present and empty
  EXPECT_EQ(order->m_infoPatient->m_sPictureGUID, kZeroGuid);
  EXPECT_EQ(order->m_infoPatient->m_sDateOfBirth, L"0000-00-00");
  EXPECT_EQ(order->m_infoCase->m_sCaseID, L"");
  // Empty native lists arrive as lists with no entries rather than null references, so front-end
  // code can count them straight away.
  ASSERT_NE(order->m_lstRestorations, nullptr);
  EXPECT_EQ(order->m_lstRestorations->Count(), 0u);
  ASSERT_NE(order->m_lstImageAreas, nullptr);
  EXPECT_EQ(order->m_lstImageAreas->Count(), 0u);

  auto received = ToFrontEnd(::KySPortalComReceiveOrder());
  // Compares by name, which shows that the native default has a member on the front-end side as
  // well.
  EXPECT_EQ(Text(received->m_eOrderRequest), L"ePROR_None");
  EXPECT_EQ(received->m_infoConfig->m_sACType, L"Unread");
  // The camera sits two levels down, so this also shows that nested records are converted
  // recursively.
  EXPECT_EQ(received->m_infoConfig->m_infoCamera->m_sSerialNumber, L"none");
  EXPECT_EQ(received->m_infoConfig->m_infoSystem->m_sOperatingSystem, L"none");
  EXPECT_EQ(received->m_infoConfig->m_infoSystem->m_iCPUCount, 0);
  EXPECT_EQ(received->m_infoProduct->m_sProduct, L"none");
  EXPECT_EQ(received->m_infoProduct->m_sVersion, L"0.0.0.0");

  auto control = ToFrontEnd(::KySMessageGUIPortalControlData());
  EXPECT_EQ(Text(control->m_infoConfigGui->m_ePortalManagerSessionType), L"ePMST_None");
  EXPECT_EQ(control->m_infoLoginGui->m_sCredentialsBlob, L"");
  EXPECT_FALSE(control->m_isRequestToDelete);

  ::KySPortalComRestorationElement element;
  // From here the records are inspected without conversion, because a default order has no
  // restorations and so never reaches these types.
  EXPECT_EQ(element.m_sRestorationType, L"none");
  EXPECT_EQ(element.m_sDesignMode, L"none");
  EXPECT_FALSE(element.m_infoFeatures.m_bPreparationMargin);
  EXPECT_FALSE(element.m_infoFeatures.m_bBaseLine);
  ::KySPortalComRestorationInfo restoration;
  EXPECT_EQ(restoration.m_material.m_sCompany, L"none");
  EXPECT_EQ(restoration.m_shadeStump.m_sShadeGuide, L"none");

  ::KySPortalLabProfileInfo lab;
  // The lab profile uses the ignore text for its strings, where the restoration parts use "none".
  EXPECT_EQ(lab.m_Name, L"##ignore##");
  EXPECT_EQ(lab.m_sGroupID, L"##ignore##");
}

// The counterpart of the native defaults: a fresh twin has null texts, null nested records and
// null lists. The conversions below depend on this, since null is how a part counts as absent.
TEST(PortalRecordsTest, TwinsSetNoField) {
  Consts::KySPortalComOrder order;
  EXPECT_EQ(order.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_TRUE(order.sPortalClientId.IsNull());
  EXPECT_EQ(order.m_infoFile, nullptr);
  EXPECT_EQ(order.m_lstRestorations, nullptr);
  EXPECT_TRUE(order.m_sTempFolder.IsNull());
  Consts::KySPortalComFileInfo file;
  EXPECT_TRUE(file.m_sGUID.IsNull());
  Consts::KySPortalComProductInfo product;
  EXPECT_TRUE(product.m_sVersion.IsNull());
  Consts::KySPortalComReceiveOrder received;
  // Compared as a number because an unset enum is simply 0, whatever name that value may have.
  EXPECT_EQ(static_cast<int32_t>(received.m_eOrderRequest), 0);
  Consts::KySPortalComConfiguration configuration;
  EXPECT_EQ(static_cast<int32_t>(configuration.m_eConfigurationRequest), 0);
  Consts::KySPortalLabProfileInfo lab;
  EXPECT_EQ(lab.m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore);
  EXPECT_TRUE(lab.m_Name.IsNull());
}

TEST(PortalRecordsTest, AFullOrderTravelsBothWays) {
  ::KySPortalComOrder n;
  n.sPortalClientId = L"client-1";
  // Any positive state reads as true, so 5 is used to show that the exact number is lost on the
  // way.
  n.isSelected = KyCTristate(5);
  n.m_infoFile.m_sFileName = L"order.zip";
  n.m_infoPatient.m_sLastName = L"Miller";
  n.m_infoPatient.m_DentistUUID = L"d-7";
  n.m_infoCase.m_sCaseID = L"C42";
  ::KySPortalComRestorationInfo restoration;
  restoration.m_sMetaInfo = L"meta";
  restoration.m_shadeFinal.m_sShadeColor = L"A3";
  // Two elements with different numbers and flags make a swapped order or a repeated element
  // visible: tooth 11 has no preparation margin and tooth 12 has one.
  for (int32_t iTooth : {11, 12}) {
    ::KySPortalComRestorationElement element;
    element.m_iToothNumber = iTooth;
    element.m_infoFeatures.m_bPreparationMargin = iTooth == 12;
    // The list stores the element by value; the local one is built anew for the next tooth.
    restoration.m_lstElements.AddTail(element);
  }
  // Added after its elements are filled in, because the order keeps the state the restoration has
  // at this moment.
  n.m_lstRestorations.AddTail(restoration);
  n.m_sFavoriteLabExternalUid = L"lab-9";
  n.m_lstImageAreas.AddTail(CString(L"upper"));
  // An empty text as the last entry checks that the conversion neither drops it nor shortens the
  // list.
  n.m_lstImageAreas.AddTail(CString(L""));

  auto t = ToFrontEnd(n);
  // First the twin is inspected at several depths, so that a failure can be placed in one
  // direction before the round trip is compared.
  EXPECT_EQ(t->isSelected, std::optional<bool>(true));
  ASSERT_EQ(t->m_lstRestorations->Count(), 1u);
  const auto& r = (*t->m_lstRestorations)[0];
  EXPECT_EQ(r->m_shadeFinal->m_sShadeColor, L"A3");
  ASSERT_EQ(r->m_lstElements->Count(), 2u);
  // Index 1 is the second element added, tooth 12, so the list order is preserved.
  EXPECT_EQ((*r->m_lstElements)[1]->m_iToothNumber, 12);
  EXPECT_TRUE((*r->m_lstElements)[1]->m_infoFeatures->m_bPreparationMargin);
  ASSERT_EQ(t->m_lstImageAreas->Count(), 2u);
  EXPECT_EQ((*t->m_lstImageAreas)[1], L"");

  ConversionContext ctx;
  auto* back = ToNative<::KySPortalComOrder>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The twin holds just true, and true is written as 1. The original 5 is replaced before the
  // comparison, or the records would differ in this one field.
  n.isSelected = KyCTristate(1); // written back as exactly 1
  // Whole-record equality covers the fields not named above, the nested defaults and the lists.
  EXPECT_EQ(*back, n);
}

// Tells an absent nested record apart from a present one with absent texts: the first keeps the
// native default, the second overwrites it with empty strings.
TEST(PortalRecordsTest, AbsentPartsOfAnOrderKeepTheirNativeDefaults) {
  auto t = fe::New<Consts::KySPortalComOrder>();
  // One field is set so that the test can see the twin was really read, while everything else in
  // it is missing.
  t->m_sTempFolder = fe::String(L"/tmp/order");
  ConversionContext ctx;
  auto* n = ToNative<::KySPortalComOrder>(t, ctx);
  ASSERT_NE(n, nullptr);
  // No file record was given, so the embedded native one is left as its constructor made it.
  EXPECT_EQ(n->m_infoFile.m_sGUID, kZeroGuid);
  EXPECT_EQ(n->m_infoPatient.m_sDateOfBirth, L"0000-00-00");
  EXPECT_EQ(n->m_infoPatient.m_sPictureGUID, kZeroGuid);
  // A null list is accepted here and leaves the native list empty. The element list of a
  // restoration is stricter and throws when null.
  EXPECT_EQ(n->m_lstRestorations.GetCount(), 0u);
  EXPECT_EQ(n->m_lstImageAreas.GetCount(), 0u);
  EXPECT_EQ(n->m_sTempFolder, L"/tmp/order");
  // The item state comes from the twin's: a default front-end portal item.
  EXPECT_EQ(n->eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int>(n->isVisible), 0);
  EXPECT_TRUE(n->sPortalClientId.IsEmpty());

  // Present records are written field by field: an absent text is empty,
  // also where the native default is "none" or a zero GUID.
  t->m_infoFile = fe::New<Consts::KySPortalComFileInfo>();
  // Converts the same twin again, now holding a file record without texts. The GUID that was kept
  // in the first conversion is empty this time.
  auto* written = ToNative<::KySPortalComOrder>(t, ctx);
  ASSERT_NE(written, nullptr);
  EXPECT_TRUE(written->m_infoFile.m_sGUID.IsEmpty());
  auto* material = ToNative<::KySPortalComMaterialInfo>(fe::New<Consts::KySPortalComMaterialInfo>(), ctx);
  ASSERT_NE(material, nullptr);
  EXPECT_TRUE(material->m_sMaterialType.IsEmpty());
  EXPECT_TRUE(material->m_sCompany.IsEmpty());
}

// Starts from twins known to convert and removes one part at a time, then repeats the conversion
// through the enclosing record. The exception has to pass outwards instead of being turned into a
// default or a shortened list.
TEST(PortalRecordsTest, RequiredPartsMissingFailTheWholeConversion) {
  using Restoration = Consts::KySPortalComRestorationInfo;
  struct Case {
    const char* what;
    // Removes one required part from a complete twin, in place.
    std::function<void(Restoration&)> spoil;
  };
  // The last row reaches into the list and strips an element, so the missing part lies one level
  // below the restoration itself.
  const Case restorationCases[] = {
      {"material", [](Restoration& r) { r.m_material = nullptr; }},
      {"final shade", [](Restoration& r) { r.m_shadeFinal = nullptr; }},
      {"stump shade", [](Restoration& r) { r.m_shadeStump = nullptr; }},
      {"element list", [](Restoration& r) { r.m_lstElements = nullptr; }},
      {"features of an element", [](Restoration& r) { (*r.m_lstElements)[0]->m_infoFeatures = nullptr; }},
  };
  ConversionContext ctx;
  // Establishes that the undamaged twin converts, so that the exceptions below can be put down to
  // the part removed.
  ASSERT_NE(ToNative<::KySPortalComRestorationInfo>(CompleteRestoration(11), ctx), nullptr);
  for (const auto& c : restorationCases) {
    SCOPED_TRACE(c.what);
    // Built again for each row because the damage is done in place; a shared twin would gather the
    // faults of earlier rows.
    auto restoration = CompleteRestoration(11);
    c.spoil(*restoration);
    EXPECT_THROW(ToNative<::KySPortalComRestorationInfo>(restoration, ctx), fe::NullReferenceException);
    // An order holding it does not convert either.
    auto order = fe::New<Consts::KySPortalComOrder>();
    // The damaged restoration comes second, after a complete one, so success with the first entry
    // must not hide the failure of the next.
    order->m_lstRestorations = ListOf({CompleteRestoration(12), restoration});
    EXPECT_THROW(ToNative<::KySPortalComOrder>(order, ctx), fe::NullReferenceException);
  }
  // An empty element list is present, so it converts.
  auto empty = CompleteRestoration(11);
  // Replaces the one-element list with an empty one. Null is what counts as missing, not a count
  // of 0.
  empty->m_lstElements = fe::New<fe::List<fe::Ref<Consts::KySPortalComRestorationElement>>>();
  auto* n = ToNative<::KySPortalComRestorationInfo>(empty, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_lstElements.GetCount(), 0u);

  using Config = Consts::KySPortalComConfigurationInfo;
  // Camera and system are the required parts of a configuration; each row clears one and leaves
  // the other in place.
  const std::function<void(Config&)> configCases[] = {[](Config& c) { c.m_infoCamera = nullptr; },
                                                      [](Config& c) { c.m_infoSystem = nullptr; }};
  for (const auto& spoil : configCases) {
    auto config = CompleteConfiguration();
    spoil(*config);
    EXPECT_THROW(ToNative<::KySPortalComConfigurationInfo>(config, ctx), fe::NullReferenceException);
    auto received = fe::New<Consts::KySPortalComReceiveOrder>();
    // An order request may have no configuration at all, but one that is present must be complete.
    // The control message below follows the same rule.
    received->m_infoConfig = config;
    EXPECT_THROW(ToNative<::KySPortalComReceiveOrder>(received, ctx), fe::NullReferenceException);
    auto control = fe::New<Consts::KySMessageGUIPortalControlData>();
    control->m_infoConfig = config;
    EXPECT_THROW(ToNative<::KySMessageGUIPortalControlData>(control, ctx), fe::NullReferenceException);
  }
  // Parameterless twins of the records with required parts do not convert.
  EXPECT_THROW(ToNative<::KySPortalComRestorationInfo>(fe::New<Restoration>(), ctx), fe::NullReferenceException);
  // An element on its own is held to the same rule as one in a list: its features are missing, so
  // it throws.
  EXPECT_THROW(ToNative<::KySPortalComRestorationElement>(fe::New<Consts::KySPortalComRestorationElement>(), ctx),
               fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySPortalComConfigurationInfo>(fe::New<Config>(), ctx), fe::NullReferenceException);
}

TEST(PortalRecordsTest, ReceivedOrderAndControlRoundTrip) {
  ::KySPortalComReceiveOrder received;
  // Values away from the defaults are set at the top level and in the camera, system and product
  // records, so each nested level has something to lose.
  received.m_eOrderRequest = ::KyEPortalReceiveOrderRequest::ePROR_Hide3DModelConfirm;
  received.m_infoConfig.m_sACType = L"AC";
  received.m_infoConfig.m_infoCamera.m_bGuidedScanning = true;
  received.m_infoConfig.m_infoSystem.m_iCPUSpeed = 3200;
  received.m_infoProduct.m_sVersion = L"5.1.0.12";
  received.m_strErrorCode = L"E17";
  auto t = ToFrontEnd(received);
  EXPECT_EQ(Text(t->m_eOrderRequest), L"ePROR_Hide3DModelConfirm");
  ConversionContext ctx;
  auto* back = ToNative<::KySPortalComReceiveOrder>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, received);

  ::KySMessageGUIPortalControlData control;
  control.m_infoConfigGui.m_sWebServiceURL = L"https://portal.example/ws";
  // The session type starts at ePMST_None, so another member is needed to show that the enum is
  // carried back, unlike those of the configuration request.
  control.m_infoConfigGui.m_ePortalManagerSessionType = ::KyEPortalManagerSessionType::ePMST_All;
  control.m_isRequestToDelete = true;
  control.m_infoLoginGui.m_sCredentialsBlob = L"opaque";
  // The twin exists just for this expression. The native result is still read afterwards, so it
  // cannot depend on the twin staying alive.
  auto* controlBack = ToNative<::KySMessageGUIPortalControlData>(ToFrontEnd(control), ctx);
  ASSERT_NE(controlBack, nullptr);
  EXPECT_EQ(*controlBack, control);

  // Values that no member names convert unchanged.
  received.m_eOrderRequest = static_cast<::KyEPortalReceiveOrderRequest>(42);
  auto odd = ToFrontEnd(received);
  EXPECT_EQ(Text(odd->m_eOrderRequest), L"42");
  // Back in native form the number is still 42, although the text in between was made of digits
  // and not a name.
  EXPECT_EQ(static_cast<int32_t>(ToNative<::KySPortalComReceiveOrder>(odd, ctx)->m_eOrderRequest), 42);
}

// Follows one record whose two enums go outward but are not read back, while its inherited item
// fields travel both ways.
TEST(PortalRecordsTest, ConfigurationRequestCarriesItsEnumerationsToTheFrontEndOnly) {
  ::KySPortalComConfiguration n;
  EXPECT_EQ(n.m_eConfigurationRequest, ::KyEPortalConfigurationRequest::ePCR_None);
  EXPECT_EQ(n.m_eEntryPoint, ::KyEPortalConfigurationEntryPoint::ePCEP_OverView);
  EXPECT_EQ(n.sPortalClientId, L"##ignore##");
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Text(t->m_eConfigurationRequest), L"ePCR_None");
  EXPECT_EQ(Text(t->m_eEntryPoint), L"ePCEP_OverView");

  // Written from the front end: the item state, never the enumerations.
  t->m_eConfigurationRequest = static_cast<Consts::KyEPortalConfigurationRequest>(0);
  // The item fields are changed along with the request, so the same conversion shows one group
  // being written and the other ignored.
  t->sPortalClientId = fe::String(L"client-2");
  t->eMsgAction = Consts::KyEMessageAction::eMA_Update;
  ConversionContext ctx;
  auto* back = ToNative<::KySPortalComConfiguration>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The request is still the native constructor's, although the twin was set to 0 before the
  // conversion.
  EXPECT_EQ(back->m_eConfigurationRequest, ::KyEPortalConfigurationRequest::ePCR_None);
  EXPECT_EQ(back->sPortalClientId, L"client-2");
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Update);

  // An absent twin does not fail: a default front-end portal item, -1 kept.
  auto* absent = ToNative<::KySPortalComConfiguration>(fe::Ref<Consts::KySPortalComConfiguration>(), ctx);
  ASSERT_NE(absent, nullptr);
  EXPECT_EQ(absent->eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int>(absent->isEnabled), 0);
  EXPECT_EQ(static_cast<int>(absent->isSelected), 0);
  EXPECT_TRUE(absent->sPortalClientId.IsEmpty());
  // The enums stay as constructed in this path too, so a null twin and a present one agree on
  // them.
  EXPECT_EQ(absent->m_eEntryPoint, ::KyEPortalConfigurationEntryPoint::ePCEP_OverView);
}

TEST(PortalRecordsTest, LabProfilesConvertAsAList) {
  NqList<::KySPortalLabProfileInfo> native;
  ::KySPortalLabProfileInfo lab;
  // The other texts keep the ignore default, which must come back unchanged as well for the final
  // comparison to hold.
  lab.m_Name = L"North";
  lab.m_uiSortIndex = 3;
  native.AddTail(lab);
  auto list = Marshal<::KySPortalLabProfileInfo>::ListToFrontEnd(native);
  ASSERT_EQ(list->Count(), 1u);
  EXPECT_EQ((*list)[0]->m_Name, L"North");
  EXPECT_EQ((*list)[0]->m_uiSortIndex, 3u);
  ConversionContext ctx;
  // Takes a plain pointer, so the local reference keeps the front-end list alive during the call.
  auto* back = Marshal<::KySPortalLabProfileInfo>::ListToNative(list.get(), ctx);
  ASSERT_NE(back, nullptr);
  // Compares the number of entries, their order and their contents together, by way of the vector
  // copy.
  EXPECT_EQ(Elements(*back), std::vector<::KySPortalLabProfileInfo>{lab});
}

TEST(PortalRecordsTest, DerivedTwinsConvertOnlyWhereTheRecordIsTyped) {
  ConversionContext ctx;
  // The four typed records take classes derived from their twins.
  auto order = fe::New<DerivedTwin<Consts::KySPortalComOrder>>();
  // Sets a field of the base twin on a derived object, to show that acceptance means its fields
  // are read and not merely that a record is returned.
  order->m_sTempFolder = fe::String(L"derived");
  ASSERT_NE(ToNative<::KySPortalComOrder>(order, ctx), nullptr);
  EXPECT_EQ(ToNative<::KySPortalComOrder>(order, ctx)->m_sTempFolder, L"derived");
  EXPECT_NE(ToNative<::KySPortalComReceiveOrder>(fe::New<DerivedTwin<Consts::KySPortalComReceiveOrder>>(), ctx),
            nullptr);
  EXPECT_NE(ToNative<::KySMessageGUIPortalControlData>(
                fe::New<DerivedTwin<Consts::KySMessageGUIPortalControlData>>(), ctx),
            nullptr);
  EXPECT_NE(ToNative<::KySPortalComConfiguration>(fe::New<DerivedTwin<Consts::KySPortalComConfiguration>>(), ctx),
            nullptr);

  // Every other record wants its exact class.
  EXPECT_EQ(ToNative<::KySPortalComFileInfo>(fe::New<DerivedTwin<Consts::KySPortalComFileInfo>>(), ctx), nullptr);
  EXPECT_EQ(ToNative<::KySPortalComProductInfo>(fe::New<DerivedTwin<Consts::KySPortalComProductInfo>>(), ctx),
            nullptr);
  EXPECT_EQ(ToNative<::KySPortalLabProfileInfo>(fe::New<DerivedTwin<Consts::KySPortalLabProfileInfo>>(), ctx),
            nullptr);
  // The element twin is of its exact class here, so the strict rule lets it through and the list
  // arrives with its one entry.
  EXPECT_EQ(ToNative<::KySPortalComRestorationInfo>(CompleteRestoration(11), ctx)->m_lstElements.GetCount(), 1u);
  // Accepting derived classes does not mean accepting any twin: a received order is no kind of
  // order, so the result is null.
  EXPECT_EQ(ToNative<::KySPortalComOrder>(fe::New<Consts::KySPortalComReceiveOrder>(), ctx), nullptr);
  // An absent record fails where none of its own is given.
  EXPECT_THROW(ToNative<::KySPortalComOrder>(fe::Ref<Consts::KySPortalComOrder>(), ctx), fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySPortalComFileInfo>(fe::Ref<Consts::KySPortalComFileInfo>(), ctx),
               fe::NullReferenceException);
}

// The type error names the enclosing record and its field.
TEST(PortalRecordsTest, ADerivedNestedRecordOrListElementIsATypeErrorNamingItsField) {
  // Pairs the expected record and field with a conversion that fails there. The named record is
  // the one directly holding the field, and the rows cover single nested records as well as list
  // elements.
  const struct {
    const wchar_t* where;
    std::function<void(ConversionContext&)> convert;
  } cases[] = {
      {L"KySPortalComOrder.m_infoPatient",
       [](ConversionContext& ctx) {
         auto order = fe::New<Consts::KySPortalComOrder>();
         order->m_infoPatient = fe::New<DerivedTwin<Consts::KySPortalComPatientInfo>>();
         ToNative<::KySPortalComOrder>(order, ctx);
       }},
      {L"KySPortalComOrder.m_lstRestorations",
       [](ConversionContext& ctx) {
         // The derived restoration borrows the parts of a complete one. Without them it would also
         // lack required parts, and the row could fail for that reason rather than for its class.
         auto derived = fe::New<DerivedTwin<Consts::KySPortalComRestorationInfo>>();
         auto complete = CompleteRestoration(21);
         derived->m_material = complete->m_material;
         derived->m_shadeFinal = complete->m_shadeFinal;
         derived->m_shadeStump = complete->m_shadeStump;
         derived->m_lstElements = complete->m_lstElements;
         auto order = fe::New<Consts::KySPortalComOrder>();
         // The template argument is written out because the braces mix a plain and a derived
         // reference, from which no single T can be deduced. The derived one is second, so the
         // check has to reach past the first element.
         order->m_lstRestorations = ListOf<Consts::KySPortalComRestorationInfo>({CompleteRestoration(11), derived});
         ToNative<::KySPortalComOrder>(order, ctx);
       }},
      {L"KySPortalComRestorationInfo.m_shadeStump",
       [](ConversionContext& ctx) {
         auto restoration = CompleteRestoration(11);
         restoration->m_shadeStump = fe::New<DerivedTwin<Consts::KySPortalComShadeInfo>>();
         ToNative<::KySPortalComRestorationInfo>(restoration, ctx);
       }},
      {L"KySPortalComRestorationInfo.m_lstElements",
       [](ConversionContext& ctx) {
         auto restoration = CompleteRestoration(11);
         auto derived = fe::New<DerivedTwin<Consts::KySPortalComRestorationElement>>();
         // Supplies the required features so that the element's class is the one thing wrong with
         // it.
         derived->m_infoFeatures = fe::New<Consts::KySPortalComRestorationElementFeatures>();
         // Appended behind the valid element of the complete restoration. The message names the
         // list field and carries no index in the part compared.
         restoration->m_lstElements->Add(derived);
         ToNative<::KySPortalComRestorationInfo>(restoration, ctx);
       }},
      {L"KySPortalComRestorationElement.m_infoFeatures",
       [](ConversionContext& ctx) {
         auto element = fe::New<Consts::KySPortalComRestorationElement>();
         element->m_infoFeatures = fe::New<DerivedTwin<Consts::KySPortalComRestorationElementFeatures>>();
         ToNative<::KySPortalComRestorationElement>(element, ctx);
       }},
      {L"KySPortalComReceiveOrder.m_infoConfig",
       [](ConversionContext& ctx) {
         auto received = fe::New<Consts::KySPortalComReceiveOrder>();
         // This configuration has neither camera nor system, yet a type error is expected. Its
         // class therefore has to be checked before its required parts are looked at.
         received->m_infoConfig = fe::New<DerivedTwin<Consts::KySPortalComConfigurationInfo>>();
         ToNative<::KySPortalComReceiveOrder>(received, ctx);
       }},
      {L"KySPortalComConfigurationInfo.m_infoCamera",
       [](ConversionContext& ctx) {
         // Starts from a complete configuration so that the system part is present and the camera
         // is the only one at fault.
         auto config = CompleteConfiguration();
         config->m_infoCamera = fe::New<DerivedTwin<Consts::KySPortalComCameraInfo>>();
         ToNative<::KySPortalComConfigurationInfo>(config, ctx);
       }},
      {L"KySMessageGUIPortalControlData.m_infoLoginGui",
       [](ConversionContext& ctx) {
         auto control = fe::New<Consts::KySMessageGUIPortalControlData>();
         control->m_infoLoginGui = fe::New<DerivedTwin<Consts::KySPortalGuiLoginInfo>>();
         ToNative<::KySMessageGUIPortalControlData>(control, ctx);
       }},
  };
  for (const auto& c : cases) {
    // Labels a failure with the field under test, since the rows share the two lines below.
    SCOPED_TRACE(std::wstring(c.where));
    const std::wstring message = TypeErrorOf(c.convert);
    // With a start position of 0, rfind succeeds only if the message begins with this text. The
    // record and field must therefore come first, while the class name that follows is not
    // compared.
    EXPECT_EQ(message.rfind(std::wstring(c.where) + L" takes exactly KyCommonAPI.Consts.", 0), 0u) << message;
  }
}

} // namespace
