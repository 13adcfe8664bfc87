/*
 * Pins how message box, dialog, button, file dialog and browser records convert between native
 * structs and their Consts twins. Native records are compared through small helpers that flatten
 * lists into vectors, and the context passed to ToNative owns what it returns. Much of the
 * coverage is about what does not convert plainly: addresses, base parts, unset states and absent
 * members. An absent member may become empty, keep the native default or throw, depending on the
 * record, so a change to one conversion should be checked against the test of that record.
 */
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/guidialog.h"
#include "marshal/ConversionContext.h"
#include "model/KyCommonAPIModule.h"
#include "model/native/KyNativeHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Copies the strings from head to tail, so a single vector comparison covers both content and
// order and the result does not depend on the list's lifetime.
std::vector<std::wstring> Texts(const NqList<CString>& list) {
  std::vector<std::wstring> out;
  NqList<CString>::Iterator<17> it(list);
  while (it.hasNext())
    out.emplace_back(it.getNext().GetString());
  return out;
}

// Dereferences the list at once, so the caller must pass one that is present; an absent list is
// not treated as empty here.
std::vector<std::wstring> Texts(const fe::Ref<fe::List<fe::String>>& list) {
  std::vector<std::wstring> out;
  for (const auto& s : *list)
    out.emplace_back(s.ToStdWString());
  return out;
}

fe::Ref<fe::List<fe::String>> TextList(std::initializer_list<const wchar_t*> items) {
  auto list = fe::New<fe::List<fe::String>>();
  for (const auto* s : items)
    list->Add(fe::String(s));
  return list;
}

// A twin class derived from the message box's: not the exact class.
class DerivedMessageBox : public Consts::KySMessageBoxData {
public:
  // Declares the TypeOf that is defined below; without it the class would have no type information
  // of its own to tell it from its base.
  FE_DECLARE_TYPE()
};
// The static is built once, on first use, and its initialization is thread-safe. Naming the
// message box twin as base makes the type a proper derived one, which the exact-class checks below
// depend on.
const fe::Type& DerivedMessageBox::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedMessageBox")
                                    .Base<Consts::KySMessageBoxData>()
                                    .Build();
  return type;
}

TEST(GuiDialogRecordsTest, MessageBoxCarriesTheConstructingThreadOnlyNatively) {
  // The two start values differ on purpose: if the thread body wrote neither, 0 against 1 would
  // fail the last comparison instead of passing by accident.
  uint32_t otherThread = 0;
  uint32_t carried = 1;
  std::thread([&] {
    ::KySMessageBoxData n;
    otherThread = KyNativeHooks::CurrentThreadId();
    EXPECT_EQ(n.uiThreadID, otherThread);
    carried = ToFrontEnd(n)->uiThreadID;
  }).join();
  // The join above makes both variables readable here without a race. The ids must differ because
  // this thread was alive while the other one ran.
  EXPECT_NE(otherThread, KyNativeHooks::CurrentThreadId());
  EXPECT_EQ(carried, otherThread);

  // A twin the front end builds carries 0, and so does its native record.
  ConversionContext ctx;
  auto* n = ToNative<::KySMessageBoxData>(fe::New<Consts::KySMessageBoxData>(), ctx);
  ASSERT_NE(n, nullptr);
  // The twin's 0 replaces the id of the converting thread, which a directly constructed native
  // record would carry.
  EXPECT_EQ(n->uiThreadID, 0u);
}

TEST(GuiDialogRecordsTest, MessageBoxDefaultsOnBothSides) {
  ::KySMessageBoxData n;
  EXPECT_EQ(static_cast<int32_t>(n.eResult), 0); // no member: nothing answered yet
  // True here but false in a fresh twin. Converting a default twin therefore turns the native true
  // into false, as the check on back shows.
  EXPECT_TRUE(n.bRenderAfterSuppression);
  EXPECT_EQ(n.sOptionalId, L"##ignore##");
  EXPECT_EQ(n.aListTextData.GetCount(), 0u);
  EXPECT_EQ(n.pData, nullptr);

  Consts::KySMessageBoxData t;
  EXPECT_FALSE(t.bRenderAfterSuppression);
  EXPECT_TRUE(t.sOptionalId.IsNull());
  EXPECT_EQ(t.aListTextData, nullptr);

  // An absent list keeps the native list empty; absent texts become empty,
  // the marker included.
  ConversionContext ctx;
  auto* back = ToNative<::KySMessageBoxData>(fe::New<Consts::KySMessageBoxData>(), ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->aListTextData.GetCount(), 0u);
  EXPECT_EQ(back->sOptionalId, L"");
  EXPECT_FALSE(back->bRenderAfterSuppression);

  // Empty native list: present and empty in the twin.
  auto twin = ToFrontEnd(n);
  ASSERT_NE(twin->aListTextData, nullptr);
  EXPECT_EQ(twin->aListTextData->Count(), 0u);
  // The 0 has no enumerator, yet it must cross unchanged rather than be mapped to a named result.
  EXPECT_EQ(twin->eResult, static_cast<Consts::EMessageBoxResult>(0));
}

TEST(GuiDialogRecordsTest, RecordAddressesNeverConvert) {
  ::KySMessageBoxData box;
  box.pData = &box;
  EXPECT_EQ(ToFrontEnd(box)->pData, 0);
  ::KySFileDialogData file;
  file.m_pData = &file;
  EXPECT_EQ(ToFrontEnd(file)->m_pData, 0);

  auto tBox = fe::New<Consts::KySMessageBoxData>();
  // A real address is used so that the null result proves the field is skipped; with 0 in the
  // twin, a plain copy would look the same.
  tBox->pData = reinterpret_cast<intptr_t>(&box);
  auto tFile = fe::New<Consts::KySFileDialogData>();
  tFile->m_pData = reinterpret_cast<intptr_t>(&file);
  ConversionContext ctx;
  EXPECT_EQ(ToNative<::KySMessageBoxData>(tBox, ctx)->pData, nullptr);
  EXPECT_EQ(ToNative<::KySFileDialogData>(tFile, ctx)->m_pData, nullptr);

  // Copy assignment copies the address with the rest.
  ::KySMessageBoxData copy;
  // The copy is shallow: copy.pData still points at box, not at copy, so it is valid no longer
  // than box is.
  copy = box;
  EXPECT_EQ(copy.pData, &box);
}

TEST(GuiDialogRecordsTest, ListTextEntriesBuildTheirBaseWithoutItemDefaults) {
  ::KySListTextData n;
  // These zeros differ from other item records such as KySDialogInfo, which start with eMA_Create.
  EXPECT_EQ(n.eMsgAction, static_cast<::KyEMessageAction>(0));
  EXPECT_EQ(n.isVisible, 0);
  EXPECT_EQ(n.isEnabled, 0);
  EXPECT_EQ(n.isSelected, 0);
  EXPECT_FALSE(n.m_bHighlight);
  EXPECT_EQ(n.sTextData, L"##ignore##");
  EXPECT_EQ(n.uiListId, 0u);

  ::KySMessageBoxData box;
  n.sTextData = L"first";
  n.uiListId = 4;
  box.aListTextData.AddTail(n);
  // n is reused, so the second entry keeps uiListId 4 from the first and differs in its text
  // alone.
  n.sTextData = L"second";
  box.aListTextData.AddTail(n);
  auto twin = ToFrontEnd(box);
  ASSERT_EQ(twin->aListTextData->Count(), 2u);
  EXPECT_EQ((*twin->aListTextData)[1]->sTextData, L"second");
  EXPECT_EQ((*twin->aListTextData)[1]->uiListId, 4u);
}

TEST(GuiDialogRecordsTest, ResetInfoKeepsTheIdentifierOrder) {
  ::KySMessageBoxResetInfo n;
  // The order b, a, c is neither ascending nor descending, so a conversion that sorted or reversed
  // the list would fail.
  n.m_idList.AddTail(CString(L"b"));
  n.m_idList.AddTail(CString(L"a"));
  n.m_idList.AddTail(CString(L"c"));
  auto twin = ToFrontEnd(n);
  EXPECT_EQ(Texts(twin->m_idList), (std::vector<std::wstring>{L"b", L"a", L"c"}));
  EXPECT_EQ(twin->ToString(), L"KySMessageBoxResetInfo");

  ConversionContext ctx;
  EXPECT_EQ(Texts(ToNative<::KySMessageBoxResetInfo>(twin, ctx)->m_idList),
            (std::vector<std::wstring>{L"b", L"a", L"c"}));
  // An absent identifier list gives an empty native list instead of an exception.
  EXPECT_EQ(
      ToNative<::KySMessageBoxResetInfo>(fe::New<Consts::KySMessageBoxResetInfo>(), ctx)->m_idList.GetCount(),
      0u);
}

TEST(GuiDialogRecordsTest, UserMessageNeedsItsMessageBox) {
  auto twin = fe::New<Consts::KySMessageGUIUserMessageData>();
  EXPECT_FALSE(twin->m_bAutoClose); // the default-value attribute says true, the constructor does not
  ConversionContext ctx;
  // The message box is a required part: a null one throws, while the absent lists of other records
  // are accepted as empty.
  EXPECT_THROW(ToNative<::KySMessageGUIUserMessageData>(twin, ctx), fe::NullReferenceException);

  twin->m_MessageBoxData = fe::New<Consts::KySMessageBoxData>();
  twin->m_MessageBoxData->sCaption = fe::String(L"caption");
  twin->m_sMessageID = fe::String(L"id-7");
  // The same context serves again after the throw, since a failed conversion releases just what it
  // had made itself.
  auto* n = ToNative<::KySMessageGUIUserMessageData>(twin, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_MessageBoxData.sCaption, L"caption");
  EXPECT_EQ(n->m_sMessageID, L"id-7");

  // A message box of a derived class is the type error of the field.
  twin->m_MessageBoxData = fe::New<DerivedMessageBox>();
  // As a field, a derived twin throws InvalidCastException; passed directly to ToNative, the same
  // object gives a null pointer instead.
  EXPECT_THROW(ToNative<::KySMessageGUIUserMessageData>(twin, ctx), fe::InvalidCastException);
}

TEST(GuiDialogRecordsTest, UserMessageAnswerConvertsOnlyToNative) {
  Consts::KySMessageWFAUserMessageData blank;
  EXPECT_TRUE(blank.m_sMessageID.IsNull());
  // The two-argument constructor supplies both the message ID and the answer, whereas the
  // parameterless one above leaves the ID null.
  auto answer =
      fe::New<Consts::KySMessageWFAUserMessageData>(fe::String(L"m1"), Consts::EMessageBoxResult::eMBR_Yes);
  ConversionContext ctx;
  auto* n = ToNative<::KySMessageWFAUserMessageData>(answer, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_sMessageID, L"m1");
  EXPECT_EQ(n->m_eResult, ::EMessageBoxResult::eMBR_Yes);
}

TEST(GuiDialogRecordsTest, FreshDialogAndItsTwin) {
  ::KySDialogInfo n;
  // The ID starts as the text 0, not as the marker that the header and image texts start with.
  EXPECT_EQ(n.m_sID, L"0");
  EXPECT_EQ(n.m_ePopupCorner, ::KyEPopupCorner::ePC_BottomRight);
  EXPECT_EQ(n.m_sHeader, L"##ignore##");
  EXPECT_EQ(n.m_sSubHeader, L"##ignore##");
  EXPECT_EQ(n.m_sImageResourceId, L"##ignore##");
  EXPECT_EQ(n.m_textInputInfo.m_sXY, L"##ignore##");
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_Create); // item defaults

  auto twin = ToFrontEnd(n);
  ASSERT_NE(twin->m_buttonList, nullptr);
  EXPECT_EQ(twin->m_buttonList->Count(), 0u);
  ASSERT_NE(twin->m_deleteFileInfoList, nullptr);
  // The nested parts are present even for an untouched dialog, and so is the language list inside
  // the first-start part, so a reader of this twin can go through them without null checks.
  ASSERT_NE(twin->m_firstStartInfo, nullptr);
  ASSERT_NE(twin->m_firstStartInfo->m_aLanguageList, nullptr);
  // The text form is built from the dialog type and the item action, while the parts below answer
  // with their class name.
  EXPECT_EQ(twin->ToString(), L"(eDT_CameraCalibration), eMA_Create");
  EXPECT_EQ(twin->m_preExportInfo->ToString(), L"KySDialogPreExportInfo");
  EXPECT_EQ(twin->m_firstStartInfo->ToString(), L"KySDialogFirstStartInfo");
  EXPECT_EQ(twin->m_textInputInfo->ToString(), L"KySDialogTextInputInfo");
  EXPECT_EQ(twin->m_textDisplayInfo->ToString(), L"KySDialogTextDisplayInfo");
}

TEST(GuiDialogRecordsTest, DialogRoundTripKeepsListsInOrderAndParts) {
  ::KySDialogInfo n;
  n.m_sID = L"dlg";
  n.m_eDialogType = ::KyEDialogType::eDT_FirstStart;
  n.m_tsIsPopup = KyCTristate(1);
  ::KySButtonInfo b;
  b.m_eButtonType = ::KyEButtonType::eBT_Next;
  n.m_buttonList.AddTail(b);
  // b is changed after the first AddTail. The list must hold its own copy, or the Next button
  // checked below would read Cancel.
  b.m_eButtonType = ::KyEButtonType::eBT_Cancel;
  b.m_eDock = ::KyEDock::eD_Left;
  n.m_buttonList.AddTail(b);
  ::KySStringKeyValuePair kv;
  kv.m_sKey = L"k";
  kv.m_sValue = L"v";
  n.m_optionalParameters.AddTail(kv);
  n.m_preExportInfo.m_aExtensions.AddTail(kv);
  ::KySDialogDeleteFileInfo del;
  del.m_eDeleteFileTimePeriod = ::KyEDeleteFileTimePeriod::eDFTP_OneYear;
  n.m_deleteFileInfoList.AddTail(del);
  ::KySConfigLanguageInfo lang;
  lang.m_sLanguage = L"de";
  lang.m_sLanguageNativeName = L"Deutsch";
  // Unlike the parameter list items of the configuration records, a language entry carries its
  // sort index across.
  lang.m_uiSortIndex = 3;
  n.m_firstStartInfo.m_aLanguageList.AddTail(lang);
  n.m_firstStartInfo.m_iRegion = 5;
  n.m_textDisplayInfo.m_sDeeplinkTarget = L"target";

  auto twin = ToFrontEnd(n);
  EXPECT_EQ(twin->ToString(), L"(eDT_FirstStart), eMA_Create");
  ConversionContext ctx;
  auto* back = ToNative<::KySDialogInfo>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_sID, L"dlg");
  EXPECT_EQ(back->m_eDialogType, ::KyEDialogType::eDT_FirstStart);
  EXPECT_EQ(back->m_tsIsPopup, 1);
  // The header was never set, so the marker travels to the twin and back as ordinary text.
  EXPECT_EQ(back->m_sHeader, L"##ignore##");
  ASSERT_EQ(back->m_buttonList.GetCount(), 2u);
  EXPECT_EQ(back->m_buttonList.GetHeadNode()->m_Element.m_eButtonType, ::KyEButtonType::eBT_Next);
  EXPECT_EQ(back->m_buttonList.GetHeadNode()->m_pNext->m_Element.m_eDock, ::KyEDock::eD_Left);
  EXPECT_EQ(back->m_optionalParameters.GetHeadNode()->m_Element.m_sValue, L"v");
  EXPECT_EQ(back->m_preExportInfo.m_aExtensions.GetHeadNode()->m_Element.m_sKey, L"k");
  EXPECT_EQ(back->m_deleteFileInfoList.GetHeadNode()->m_Element.m_eDeleteFileTimePeriod,
            ::KyEDeleteFileTimePeriod::eDFTP_OneYear);
  // The reference points into a record owned by ctx and would dangle after a release.
  const auto& backLang = back->m_firstStartInfo.m_aLanguageList.GetHeadNode()->m_Element;
  EXPECT_EQ(backLang.m_sLanguageNativeName, L"Deutsch");
  EXPECT_EQ(backLang.m_uiSortIndex, 3u);
  EXPECT_EQ(back->m_firstStartInfo.m_iRegion, 5);
  EXPECT_EQ(back->m_textDisplayInfo.m_sDeeplinkTarget, L"target");
  EXPECT_EQ(back->m_textDisplayInfo.m_sText, L"##ignore##");
  EXPECT_EQ((*twin->m_buttonList)[1]->ToString(), L"(eBT_Cancel), eMA_Create");
  EXPECT_EQ((*twin->m_deleteFileInfoList)[0]->ToString(), L"KySDialogDeleteFileInfo");
}

TEST(GuiDialogRecordsTest, AbsentDialogPartsKeepTheNativeDefaults) {
  auto twin = fe::New<Consts::KySDialogInfo>();
  ConversionContext ctx;
  auto* n = ToNative<::KySDialogInfo>(twin, ctx);
  ASSERT_NE(n, nullptr);
  // Two rules meet here. A part missing from the twin leaves the native part as constructed,
  // marker included, while the dialog's own fields are overwritten with whatever the twin holds,
  // null texts as well.
  EXPECT_EQ(n->m_textInputInfo.m_sXY, L"##ignore##");
  EXPECT_EQ(n->m_preExportInfo.m_sPath, L"##ignore##");
  EXPECT_EQ(n->m_textDisplayInfo.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(n->m_buttonList.GetCount(), 0u);
  // Texts of the record itself are written from the twin: absent is empty.
  EXPECT_EQ(n->m_sID, L"");
  EXPECT_EQ(n->m_sHeader, L"");
  // A native dialog starts with ePC_BottomRight; the twin's own value has replaced it.
  EXPECT_EQ(n->m_ePopupCorner, ::KyEPopupCorner::ePC_TopLeft);
}

TEST(GuiDialogRecordsTest, ButtonFromAParameterlessTwinTakesTwinValues) {
  auto twin = fe::New<Consts::KySButtonInfo>();
  twin->m_tsIsDefault = true;
  ConversionContext ctx;
  auto* n = ToNative<::KySButtonInfo>(twin, ctx);
  ASSERT_NE(n, nullptr);
  // 0 is not eMA_Create: the item state comes from the twin and overrides the native item
  // defaults.
  EXPECT_EQ(n->eMsgAction, static_cast<::KyEMessageAction>(0));
  EXPECT_EQ(n->isVisible, 0);
  EXPECT_EQ(n->isEnabled, 0);
  EXPECT_EQ(n->isSelected, 0);
  EXPECT_FALSE(n->m_bHighlight);
  EXPECT_EQ(n->m_eButtonType, ::KyEButtonType::eBT_Ok);
  EXPECT_EQ(n->m_sDescription, L"");
  EXPECT_EQ(n->m_eDock, ::KyEDock::eD_Left);
  EXPECT_EQ(n->m_tsIsDefault, 1);

  auto back = ToFrontEnd(*n);
  EXPECT_EQ(back->eMsgAction, Consts::KyEMessageAction::eMA_None);
  // The native 0 means unset and returns as no value, while the 1 in m_tsIsDefault returns as
  // true.
  EXPECT_FALSE(back->isVisible.has_value());
  EXPECT_EQ(back->m_sDescription, L"");
  // Null does not survive the round trip: a null text becomes an empty native one, which comes
  // back as empty but not null.
  EXPECT_FALSE(back->m_sDescription.IsNull());
  EXPECT_EQ(back->m_eDock, Consts::KyEDock::eD_Left);
  EXPECT_EQ(back->m_tsIsDefault, std::optional<bool>(true));
}

TEST(GuiDialogRecordsTest, FileDialogResultIsFalseNotUnsetAndNamesComeBack) {
  ::KySFileDialogData n;
  EXPECT_EQ(n.m_bResult, -1);
  // The tristate maps -1 to false, 0 to no value and 1 to true. A fresh native result is thus a
  // definite false, while a blank twin converts to 0 below.
  EXPECT_EQ(ToFrontEnd(n)->m_bResult, std::optional<bool>(false));

  // Absent name lists convert to empty ones (no failure).
  ConversionContext ctx;
  auto* blank = ToNative<::KySFileDialogData>(fe::New<Consts::KySFileDialogData>(), ctx);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->m_aFileNames.GetCount(), 0u);
  EXPECT_EQ(blank->m_aSafeFileNames.GetCount(), 0u);
  EXPECT_EQ(blank->m_bResult, 0);

  auto twin = fe::New<Consts::KySFileDialogData>();
  // The full and the short names are separate lists and must stay in step by position, so both are
  // compared in order.
  twin->m_aFileNames = TextList({L"/a/x.stl", L"/a/y.stl"});
  twin->m_aSafeFileNames = TextList({L"x.stl", L"y.stl"});
  twin->m_bResult = true;
  twin->m_eFileDialogType = Consts::KyEFileDialogType::eFDT_FileSave;
  auto* chosen = ToNative<::KySFileDialogData>(twin, ctx);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(Texts(chosen->m_aFileNames), (std::vector<std::wstring>{L"/a/x.stl", L"/a/y.stl"}));
  EXPECT_EQ(Texts(chosen->m_aSafeFileNames), (std::vector<std::wstring>{L"x.stl", L"y.stl"}));
  EXPECT_EQ(chosen->m_bResult, 1);
  EXPECT_EQ(chosen->m_eFileDialogType, ::KyEFileDialogType::eFDT_FileSave);
}

TEST(GuiDialogRecordsTest, AboutDialogConvertsNoBasePartAndNeedsItsList) {
  auto twin = fe::New<Consts::KySMessageGUIAboutDialogData>();
  // Both values are chosen to differ from the native defaults. Had the base part been converted,
  // isVisible would arrive as -1 and the action as eMA_None.
  twin->isVisible = false;
  twin->eMsgAction = Consts::KyEMessageAction::eMA_None;
  ConversionContext ctx;
  // The version list is required here, unlike the name lists of the file dialog: a null one
  // throws.
  EXPECT_THROW(ToNative<::KySMessageGUIAboutDialogData>(twin, ctx), fe::NullReferenceException);

  twin->m_aVersionInfoList = fe::New<fe::List<fe::Ref<Consts::KySComponentVersionInfo>>>();
  auto version = fe::New<Consts::KySComponentVersionInfo>();
  version->m_sName = fe::String(L"core");
  twin->m_aVersionInfoList->Add(version);
  auto* n = ToNative<::KySMessageGUIAboutDialogData>(twin, ctx);
  ASSERT_NE(n, nullptr);
  // 1 and eMA_Create come from the native constructor, not from the twin.
  EXPECT_EQ(n->isVisible, 1);
  EXPECT_EQ(n->eMsgAction, ::KyEMessageAction::eMA_Create);
  ASSERT_EQ(n->m_aVersionInfoList.GetCount(), 1u);
  EXPECT_EQ(n->m_aVersionInfoList.GetHeadNode()->m_Element.m_sName, L"core");
  // m_sVersion was left null in the twin and arrives as empty text, not as the marker.
  EXPECT_EQ(n->m_aVersionInfoList.GetHeadNode()->m_Element.m_sVersion, L"");

  // Native to front end the twin keeps its own base defaults.
  ::KySMessageGUIAboutDialogData native;
  // Set to 1 so that the missing value in the twin shows the base part is skipped in this
  // direction too.
  native.isSelected = KyCTristate(1);
  auto back = ToFrontEnd(native);
  EXPECT_FALSE(back->isVisible.has_value());
  EXPECT_FALSE(back->isSelected.has_value());
  EXPECT_EQ(back->eMsgAction, Consts::KyEMessageAction::eMA_None);
}

TEST(GuiDialogRecordsTest, ComponentVersionTwinStartsWithListItemDefaults) {
  Consts::KySComponentVersionInfo t;
  EXPECT_EQ(t.m_uiSortIndex, 0u);
  EXPECT_EQ(t.m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore);
  // The twin's texts start as null and the native ones as the marker, so neither default equals
  // the other.
  EXPECT_TRUE(t.m_sName.IsNull());
  ::KySComponentVersionInfo n;
  EXPECT_EQ(n.m_sPatents, L"##ignore##");
}

TEST(GuiDialogRecordsTest, BrowserAndReportTextForms) {
  ::KySShowBrowserInfo browser;
  EXPECT_EQ(browser.m_tsIsVisible, -1);
  auto t = ToFrontEnd(browser);
  EXPECT_EQ(t->m_tsIsVisible, std::optional<bool>(false));
  // The native -1 reads as False, and the marker is printed like any other URL.
  EXPECT_EQ(t->ToString(), L"Visible: False, URL ##ignore##");
  t->m_tsIsVisible.reset();
  t->m_sURL = fe::String();
  // An unset state and a null URL each print as nothing, but the labels and separators remain.
  EXPECT_EQ(t->ToString(), L"Visible: , URL ");

  ::KySMessageGUIReportGeneratorData report;
  report.m_sJsonString = L"{\"a\": [1, 2]}";
  // The text form is the JSON string itself, with its spacing unchanged.
  EXPECT_EQ(ToFrontEnd(report)->ToString(), L"{\"a\": [1, 2]}");
}

TEST(GuiDialogRecordsTest, DerivedTwinGivesNoNativeRecord) {
  ConversionContext ctx;
  // A wrong class and a null reference are reported differently: the first gives a null pointer
  // that the caller has to test, the second throws.
  EXPECT_EQ(ToNative<::KySMessageBoxData>(fe::New<DerivedMessageBox>(), ctx), nullptr);
  EXPECT_THROW(ToNative<::KySMessageBoxData>(fe::Ref<Consts::KySMessageBoxData>(), ctx),
               fe::NullReferenceException);
}

} // namespace
