// Patients, cases, their restorations and elements, the action item and the
// small records that travel with them.
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/patient.h"
#include "marshal/MarshalRules.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace KyCommonAPI;

namespace {

// Adds no members. It exists so that a field declared as KySCaseInfo can be given an object that
// is a case by inheritance but not exactly of that class.
class DerivedCase : public Consts::KySCaseInfo {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedCase::TypeOf() {
  // The static local builds the type entry once, on first use. The module and the names given here
  // form the "Tests.DerivedCase" that the type error quotes in the action item test.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedCase").Base<Consts::KySCaseInfo>().Build();
  return type;
}

// The sixteen texts of a patient that convert.
using PatientText = fe::String Consts::KySPatient::*;
// Member pointers let one loop check all the texts. m_sCaseGUID is deliberately absent, because it
// converts in neither direction and is checked on its own.
constexpr PatientText kPatientTexts[] = {
    &Consts::KySPatient::m_FirstName,   &Consts::KySPatient::m_FirstNameError,
    &Consts::KySPatient::m_LastName,    &Consts::KySPatient::m_LastNameError,
    &Consts::KySPatient::m_ExtId,       &Consts::KySPatient::m_ExtIdError,
    &Consts::KySPatient::m_DateOfBirth, &Consts::KySPatient::m_DateOfBirthError,
    &Consts::KySPatient::m_sUUID,       &Consts::KySPatient::m_Dentist,
    &Consts::KySPatient::m_DentistError, &Consts::KySPatient::m_DentistUUID,
    &Consts::KySPatient::m_PictureGUID, &Consts::KySPatient::m_Product,
    &Consts::KySPatient::m_ProductVersion, &Consts::KySPatient::m_CameraType,
};

using Button = fe::Ref<Consts::KySItemInfoBase> Consts::KySPatient::*;
// The order does not matter; the table only lets the same checks run on each button of a twin.
constexpr Button kButtons[] = {&Consts::KySPatient::m_CancelButtonInfo, &Consts::KySPatient::m_SaveButtonInfo,
                               &Consts::KySPatient::m_SaveAndAddButtonInfo,
                               &Consts::KySPatient::m_AddCaseButtonInfo};

TEST(PatientCaseRecordsTest, DefaultPatientGivesSixteenIgnoredTextsFourFreshButtonsAndNoCaseGuid) {
  ::KySPatient n;
  // The buttons are built without the item defaults.
  for (const ::KySItemInfoBase* b : {&n.m_CancelButtonInfo, &n.m_SaveButtonInfo, &n.m_SaveAndAddButtonInfo,
                                     &n.m_AddCaseButtonInfo}) {
    EXPECT_EQ(b->eMsgAction, ::KyEMessageAction::eMA_None);
    // 0 is the undecided tristate. It reaches the twin as an empty optional, checked below, while
    // 1 becomes true and -1 becomes false.
    EXPECT_EQ(b->isVisible, 0);
    EXPECT_EQ(b->isEnabled, 0);
    EXPECT_EQ(b->isSelected, 0);
    EXPECT_FALSE(b->m_bHighlight);
  }
  EXPECT_FALSE(n.m_bReserved1);
  EXPECT_FALSE(n.m_bReserved2);

  auto t = ToFrontEnd(n);
  for (PatientText text : kPatientTexts)
    EXPECT_EQ((*t).*text, L"##ignore##");
  // Null, not "##ignore##" like the converted texts: the conversion leaves this field as the
  // twin's constructor made it.
  EXPECT_TRUE(t->m_sCaseGUID.IsNull());
  // These two arrive holding a decided false, whereas m_tsIsSaveEnabled arrives empty, so code
  // reading a default patient must handle both forms.
  EXPECT_EQ(t->m_bInsufficientData, std::optional<bool>(false));
  EXPECT_EQ(t->m_bAutoEdit, std::optional<bool>(false));
  EXPECT_EQ(t->m_tsIsSaveEnabled, std::nullopt);
  EXPECT_EQ(t->m_eDisplayType, Consts::KyEDisplayType::eDT_Unknow);
  for (Button button : kButtons) {
    const auto& b = (*t).*button;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->eMsgAction, Consts::KyEMessageAction::eMA_None);
    EXPECT_EQ(b->isVisible, std::nullopt);
    EXPECT_EQ(b->isEnabled, std::nullopt);
    EXPECT_EQ(b->isSelected, std::nullopt);
    EXPECT_FALSE(b->m_bHighlight);
  }
  EXPECT_NE(Consts::KySPatient::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr);
}

TEST(PatientCaseRecordsTest, PatientBackToNativeDropsTheCaseGuidAndWritesAbsentButtonsAsTheFrontEndDefault) {
  // A new twin has null texts and no buttons. Only the save button is filled in, which leaves the
  // cancel button to show what an absent one turns into.
  auto t = fe::New<Consts::KySPatient>();
  t->m_FirstName = fe::String(L"Ada");
  t->m_sCaseGUID = fe::String(L"{case}");
  t->m_tsIsSaveEnabled = true;
  t->m_SaveButtonInfo = fe::New<Consts::KySItemInfoBase>();
  t->m_SaveButtonInfo->eMsgAction = Consts::KyEMessageAction::eMA_Update;
  t->m_SaveButtonInfo->isEnabled = false;
  ConversionContext ctx;
  ::KySPatient* n = ToNative<::KySPatient>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_FirstName, L"Ada");
  EXPECT_EQ(n->m_LastName, L"");  // absent text: empty, not "##ignore##"
  // The twin held "{case}", yet the native record stays empty, so a caller that needs the GUID has
  // to carry it across separately.
  EXPECT_EQ(n->m_sCaseGUID, L"");
  EXPECT_EQ(n->m_tsIsSaveEnabled, 1);
  EXPECT_EQ(n->m_SaveButtonInfo.eMsgAction, ::KyEMessageAction::eMA_Update);
  // False is written as -1, not 0, because 0 would mean undecided. True was written as 1 just
  // above.
  EXPECT_EQ(n->m_SaveButtonInfo.isEnabled, -1);
  EXPECT_EQ(n->m_CancelButtonInfo.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(n->m_CancelButtonInfo.isVisible, 0);
  // Absent buttons were read as defaults, not stored into the caller's twin.
  EXPECT_EQ(t->m_CancelButtonInfo, nullptr);

  // The trailing flags are copied with the record and never converted.
  ::KySPatient withFlags;
  withFlags.m_bReserved1 = true;
  withFlags.m_bReserved2 = true;
  ::KySPatient copy;
  copy = withFlags;
  EXPECT_TRUE(copy.m_bReserved1 && copy.m_bReserved2);
  ::KySPatient moved;
  moved = std::move(copy);  // its move is its copy
  EXPECT_TRUE(moved.m_bReserved1 && moved.m_bReserved2);
  // Neither converter touches the flag, so the record made by ToNative has the false set by its
  // constructor, although the source held true.
  EXPECT_FALSE(ToNative<::KySPatient>(ToFrontEnd(withFlags), ctx)->m_bReserved1);
}

TEST(PatientCaseRecordsTest, CaseCarriesNeitherWayTheFieldsThatStayNative) {
  ::KySCaseInfo n;
  EXPECT_EQ(n.m_AcquireDevice, -1);
  EXPECT_EQ(n.m_eTab, ::KyETabName::eTN_Unknow);
  // Gives values to fields that cross and to fields that do not. Of those checked on the twin,
  // only m_sCasename is expected to arrive; a value showing up in another would mean that the
  // conversion had started to carry it.
  n.m_sCasename = L"case";
  n.m_sModifiedAt = L"yesterday";
  n.m_sProductName = L"product";
  n.m_ProductVersion = L"1.0";
  n.m_AcquireDevice = 3;
  n.m_awReserved[7] = 9;
  n.m_bReserved = true;
  n.m_sReserved = L"kept";
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_sCasename, L"case");
  EXPECT_TRUE(t->m_sModifiedAt.IsNull());
  EXPECT_TRUE(t->m_sProductName.IsNull());
  EXPECT_TRUE(t->m_ProductVersion.IsNull());
  // This 0 is the twin's own default. It is neither the 3 stored above nor the native default of
  // -1, so it says nothing about the device.
  EXPECT_EQ(t->m_AcquireDevice, 0);
  // Sets two uncarried fields on the twin as well, to check the way back separately from the way
  // there.
  t->m_sModifiedAt = fe::String(L"today");
  t->m_AcquireDevice = 5;
  ConversionContext ctx;
  ::KySCaseInfo* back = ToNative<::KySCaseInfo>(t, ctx);
  // The native constructor's marker survives because the field is skipped. A text that does
  // convert behaves differently: absent on the twin, it becomes an empty string.
  EXPECT_EQ(back->m_sModifiedAt, L"##ignore##");
  EXPECT_EQ(back->m_AcquireDevice, -1);
  EXPECT_EQ(back->m_sProductName, L"##ignore##");
  EXPECT_EQ(back->m_awReserved[7], 0);
  EXPECT_FALSE(back->m_bReserved);
  ::KySCaseInfo copy;
  // Assignment between native records covers more than conversion does: the reserved members,
  // which never reach the twin, are copied too.
  copy = n;
  EXPECT_EQ(copy.m_awReserved[7], 9);
  EXPECT_EQ(copy.m_sReserved, L"kept");
}

TEST(PatientCaseRecordsTest, CaseRestorationListsAbsentEmptyAndOfTwo) {
  ConversionContext ctx;
  auto t = fe::New<Consts::KySCaseInfo>();
  // For a case, a missing restoration list is allowed and counts as empty. The element list inside
  // each restoration is stricter, as the end of this test shows.
  EXPECT_EQ(ToNative<::KySCaseInfo>(t, ctx)->m_aRestorationList.GetCount(), 0u);

  t->m_aRestorationList = fe::New<fe::List<fe::Ref<Consts::KySCaseRestorationInfo>>>();
  for (const wchar_t* name : {L"first", L"second"}) {
    auto r = fe::New<Consts::KySCaseRestorationInfo>();
    r->m_sMaterialName = fe::String(name);
    // The element list has to exist even when it has no entries, because a null one makes the
    // conversion throw.
    r->m_aRestorationElementList = fe::New<fe::List<fe::Ref<Consts::KySRestorationElement>>>();
    t->m_aRestorationList->Add(r);
  }
  ::KySCaseInfo* n = ToNative<::KySCaseInfo>(t, ctx);
  ASSERT_EQ(n->m_aRestorationList.GetCount(), 2u);
  EXPECT_EQ(n->m_aRestorationList.GetHeadNode()->m_Element.m_sMaterialName, L"first");
  EXPECT_EQ(n->m_aRestorationList.GetTailNode()->m_Element.m_sMaterialName, L"second");
  EXPECT_EQ(n->m_aRestorationList.GetHeadNode()->m_Element.m_aRestorationElementList.GetCount(), 0u);

  // A restoration whose element list is absent fails the whole case, and
  // nothing of it stays in the context.
  ConversionContext failing;
  (*t->m_aRestorationList)[1]->m_aRestorationElementList.reset();
  // The fault sits in the second of two restorations, so the conversion must also clean up after
  // work begun for the case and the first restoration. The zero size below confirms that nothing
  // is left behind.
  EXPECT_THROW(ToNative<::KySCaseInfo>(t, failing), fe::NullReferenceException);
  EXPECT_EQ(failing.Size(), 0u);
}

TEST(PatientCaseRecordsTest, MovingACaseTakesOverTheRestorationNodesAndCopiesTheRest) {
  ::KySCaseInfo source;
  source.m_sCasename = L"moved";
  source.m_awReserved[0] = 4;
  for (int i = 0; i < 3; ++i) {
    ::KySCaseRestorationInfo r;
    // Three distinct names, so that the order of the nodes can still be checked from the tail
    // after the move.
    r.m_sMaterialName = i == 0 ? L"a" : (i == 1 ? L"b" : L"c");
    source.m_aRestorationList.AddTail(r);
  }
  // The node address and the allocator are noted before the move, since the source list is empty
  // afterwards and could no longer supply the head.
  const auto* head = source.m_aRestorationList.GetHeadNode();
  const auto allocator = source.m_aRestorationList.GetPlexManager();
  ::KySCaseInfo target;
  target = std::move(source);
  EXPECT_EQ(target.m_aRestorationList.GetCount(), 3u);
  EXPECT_EQ(target.m_aRestorationList.GetHeadNode(), head);  // no element copied
  // The nodes and the allocator they came from have to change hands together, because the list
  // that holds the nodes later releases them through its allocator.
  EXPECT_EQ(target.m_aRestorationList.GetPlexManager(), allocator);
  EXPECT_EQ(target.m_aRestorationList.GetTailNode()->m_Element.m_sMaterialName, L"c");
  EXPECT_EQ(source.m_aRestorationList.GetCount(), 0u);
  EXPECT_EQ(source.m_aRestorationList.GetHeadNode(), nullptr);
  // Everything else is copied: the source keeps it.
  EXPECT_EQ(target.m_sCasename, L"moved");
  // Reading the source after std::move is intended here: the assignment moves only the list and
  // copies the text, so the old value is still there.
  EXPECT_EQ(source.m_sCasename, L"moved");
  EXPECT_EQ(target.m_awReserved[0], 4);
}

TEST(PatientCaseRecordsTest, RestorationElementCarriesSevenOfItsSixteenMembers) {
  ::KySRestorationElement n;
  EXPECT_EQ(n.m_eType, ::EInterfaceRestorationType::eIRT_RestorationUnknown);
  EXPECT_EQ(n.m_eJaw, ::EInterfaceJaw::eIJ_Undefined);
  EXPECT_EQ(n.m_iCurrentLayer, -1);
  EXPECT_EQ(n.m_eScanbodyType, ::EScanbodyType::eSBT_Ostrel);
  EXPECT_EQ(n.m_iTiBaseCompanyID + n.m_iTiBaseID + n.m_iTiScanID + n.m_iImplantID + n.m_iMUAbutmentID +
                n.m_iAdhesiveCapID,
            0);
  EXPECT_TRUE(n.m_sNeigborPositive.IsEmpty());

  n.m_sId = L"e1";
  n.m_uiToothNumber = 14;
  n.m_iImplantID = 7;
  n.m_iTiBaseID = 2;
  n.m_sNeigborNegative = L"e0";
  // Picks a value other than the default eSBT_Ostrel, so that its loss on the way to the twin can
  // be seen.
  n.m_eScanbodyType = ::EScanbodyType::eSBT_CorvaneIOVUN;
  ::KySRestorationElement copy;
  copy = n;
  EXPECT_EQ(copy, n);  // all sixteen copied
  EXPECT_EQ(copy.m_iImplantID, 7);
  EXPECT_EQ(copy.m_sNeigborNegative, L"e0");

  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_sId, L"e1");
  EXPECT_EQ(t->m_uiToothNumber, 14u);
  // The native record holds 7, but the twin shows its own default 0. A 0 here therefore does not
  // mean that the element has no implant.
  EXPECT_EQ(t->m_iImplantID, 0);
  EXPECT_EQ(t->m_iTiBaseID, 0);
  EXPECT_TRUE(t->m_sNeigborNegative.IsNull());
  EXPECT_EQ(t->m_eScanbodyType, Consts::EScanbodyType::eSBT_Ostrel);
  // The same check in the other direction: values set on the twin in uncarried fields must not
  // reach the native record.
  t->m_sNeigborPositive = fe::String(L"e2");
  t->m_iMUAbutmentID = 3;
  ConversionContext ctx;
  ::KySRestorationElement* back = ToNative<::KySRestorationElement>(t, ctx);
  EXPECT_TRUE(back->m_sNeigborPositive.IsEmpty());
  EXPECT_EQ(back->m_iMUAbutmentID, 0);
  EXPECT_EQ(back->m_uiToothNumber, 14u);
}

TEST(PatientCaseRecordsTest, ActionItemStoresNewCaseAndPatientIntoTheCallersRecord) {
  // Leaves the case, the patient and the message list unset, so the conversion has to deal with
  // all three being absent.
  auto t = fe::New<Consts::KySActionItemInfo>();
  ConversionContext ctx;
  ::KySActionItemInfo* n = ToNative<::KySActionItemInfo>(t, ctx);
  ASSERT_NE(n, nullptr);
  // ToNative changes its input here: it creates the missing case and patient and stores them in
  // the caller's twin. The patient's absent buttons are handled the other way, read as defaults
  // without being stored.
  ASSERT_NE(t->m_CaseInfo, nullptr);
  ASSERT_NE(t->m_PatientInfo, nullptr);
  // The new twins converted: empty texts and zeros, not the native defaults.
  EXPECT_EQ(n->m_CaseInfo.m_sCasename, L"");
  EXPECT_EQ(n->m_CaseInfo.m_eTab, static_cast<::KyETabName>(0));
  EXPECT_EQ(n->m_PatientInfo.m_FirstName, L"");
  EXPECT_EQ(n->m_PatientInfo.m_bAutoEdit, 0);
  EXPECT_EQ(n->m_sMessageList.GetCount(), 0u);  // an absent list of texts: empty

  // The default native item holds the default case and patient.
  ::KySActionItemInfo fresh;
  // Contrast with the converted item above: a directly constructed item has "##ignore##" as the
  // first name, while the one converted from empty twins has an empty text.
  EXPECT_EQ(fresh.m_CaseInfo, ::KySCaseInfo());
  EXPECT_EQ(fresh.m_PatientInfo.m_FirstName, L"##ignore##");

  // A case of a derived class is the type error of the field.
  t->m_CaseInfo = fe::New<DerivedCase>();
  // A separate context is needed because ctx already took part in a successful conversion. Only
  // with a new one does a size of 0 show that the failed conversion left nothing behind.
  ConversionContext failing;
  try {
    ToNative<::KySActionItemInfo>(t, failing);
    // Reached only if nothing was thrown. The try block is used so that the message can be
    // compared, not just the exception type.
    ADD_FAILURE() << "no type error";
  } catch (const fe::InvalidCastException& e) {
    // The field accepts the exact class only. The message names the field, the expected type and
    // the type it was given.
    EXPECT_EQ(e.Message(), L"KySActionItemInfo.m_CaseInfo takes exactly KyCommonAPI.Consts.KySCaseInfo, not "
                           L"Tests.DerivedCase.");
  }
  EXPECT_EQ(failing.Size(), 0u);
}

TEST(PatientCaseRecordsTest, PatientDataConvertsOnlyAsAListToNative) {
  auto list = fe::New<fe::List<fe::Ref<Consts::SPatientData>>>();
  for (int32_t id : {4, 9}) {
    auto p = fe::New<Consts::SPatientData>();
    p->nID = id;
    // Only the first patient gets a name, so the second shows that an absent text becomes an empty
    // one inside a list too.
    if (id == 4)
      p->sName = fe::String(L"four");
    list->Add(p);
  }
  ConversionContext ctx;
  // The converter takes a plain pointer, so the reference held in list must outlive the call. The
  // entries keep their order: 4 at the head, 9 at the tail.
  NqList<::SPatientData>* n = Marshal<::SPatientData>::ListToNative(list.get(), ctx);
  ASSERT_EQ(n->GetCount(), 2u);
  EXPECT_EQ(n->GetHeadNode()->m_Element.nID, 4);
  EXPECT_EQ(n->GetHeadNode()->m_Element.sName, L"four");
  EXPECT_EQ(n->GetTailNode()->m_Element.nID, 9);
  EXPECT_EQ(n->GetTailNode()->m_Element.sName, L"");
  // A null list throws here, unlike the absent restoration list of a case or the absent message
  // list of an action item, which both become empty.
  EXPECT_THROW(Marshal<::SPatientData>::ListToNative(nullptr, ctx), fe::NullReferenceException);
}

TEST(PatientCaseRecordsTest, RestorationInfoOwnsTheHeadElementItsConstructorMade) {
  Consts::KySRestorationInfo a;
  Consts::KySRestorationInfo b;
  ASSERT_NE(a.headElement, nullptr);
  // Each object gets a head element of its own. If the two shared one, a change made through a
  // would also appear in b.
  EXPECT_NE(a.headElement, b.headElement);
  EXPECT_TRUE(a.headElement->m_sId.IsNull());
  // Only the head element is created by the constructor. The child list starts out null, so code
  // must set it before adding to it.
  EXPECT_EQ(a.ChildElements, nullptr);
  EXPECT_TRUE(a.m_Parent.IsNull());
  // The type entry records headElement as read-only, matching its creation in the constructor,
  // while ChildElements stays writable so that a list can be assigned later.
  const fe::FieldInfo* head = Consts::KySRestorationInfo::TypeOf().GetField(L"headElement");
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->IsReadOnly());
  EXPECT_FALSE(Consts::KySRestorationInfo::TypeOf().GetField(L"ChildElements")->IsReadOnly());
}

} // namespace
