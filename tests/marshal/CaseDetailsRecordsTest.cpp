// The case-details panel: restorations and elements with the records chosen
// for them, the compact tree, materials, implant parts and devices.
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/casedetails.h"
#include "marshal/MarshalRules.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCIgnoreValueAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

using namespace KyCommonAPI;

namespace {

using Tree = Consts::KySExtendedCaseDetailsRestorationElementInfo;
using TreeList = fe::List<fe::Ref<Tree>>;

// Gives the member name of a value, or its digits when it names no member, as with the device
// status 16 below.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// A new native restoration holds ten embedded records. Each must reach the twin as an object of
// its own, with the action the restoration chose and the item state its own type sets.
TEST(CaseDetailsRecordsTest, TenChosenRecordsSayNoneAndKeepTheirOwnStates) {
  ::KySCaseDetailsRestorationInfo n;
  auto t = ToFrontEnd(n);
  struct Row {
    const char* name;
    // The ten records have different types but share this base, so one loop can read the common
    // item state. The pointers are borrowed from t, which must stay alive while the rows are used.
    Consts::KySListItemInfoBase* item;
    std::optional<bool> enabled;
  };
  const Row rows[] = {
      {"material company", t->m_materialCompany.get(), true},
      {"material", t->m_material.get(), true},
      {"top-layer company", t->m_topLayerMaterialCompany.get(), true},
      {"top-layer material", t->m_topLayerMaterial.get(), true},
      {"mill device", t->m_millDevice.get(), false},  // a device is not enabled by default
      {"material class", t->m_materialClass.get(), true},
      {"stump shade guide", t->m_stumpShadeGuide.get(), true},
      {"stump shade colour", t->m_stumpShadeColor.get(), true},
      {"final shade guide", t->m_finalShadeGuide.get(), true},
      {"final shade colour", t->m_finalShadeColor.get(), true},
  };
  for (const Row& row : rows) {
    // Adds the row's name to a failure inside the loop, which would otherwise not say which of the
    // ten records failed.
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.item, nullptr);
    // A device or a material processing record built alone says eMA_Create, so eMA_None on the
    // mill device is set by the restoration that embeds it.
    EXPECT_EQ(row.item->eMsgAction, Consts::KyEMessageAction::eMA_None);
    EXPECT_EQ(row.item->isVisible, std::optional<bool>(true));
    // Enabled is the one state that differs between the rows: the mill device's native -1 arrives
    // as false.
    EXPECT_EQ(row.item->isEnabled, row.enabled);
    EXPECT_EQ(row.item->isSelected, std::optional<bool>(false));
  }
  EXPECT_EQ(t->m_sRestorationID, L"##ignore##");
  EXPECT_EQ(t->m_eRestorationState, Consts::KyEStatusIcon::eSI_Ignore);
  EXPECT_EQ(t->m_eDockIcon, Consts::KyEDockIcon::eDI_DockIconUnknown);

  // The element: the five implant parts say eMA_None, the base plate keeps eMA_Create.
  ::KySCaseDetailsRestorationElementInfo e;
  EXPECT_EQ(e.m_basePlate.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(e.m_basePlate.m_ePlateType, ::KyEInterfaceModelGenBaseplate::eIMGBP_Unknown);
  // The casts are needed because a braced list in a range-based for must have one element type,
  // and the five parts are of four or more different record types.
  for (const ::KySListItemInfoBase* part : {static_cast<const ::KySListItemInfoBase*>(&e.m_tiBaseCompany),
                                            static_cast<const ::KySListItemInfoBase*>(&e.m_tiBase),
                                            static_cast<const ::KySListItemInfoBase*>(&e.m_scanbodyType),
                                            static_cast<const ::KySListItemInfoBase*>(&e.m_tiScanCompany),
                                            static_cast<const ::KySListItemInfoBase*>(&e.m_tiScan)})
    EXPECT_EQ(part->eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(e.m_scanbodyType.m_eScanbodyType, ::EScanbodyType::eSBT_Unknown);
  EXPECT_EQ(e.m_nJawNumber, -1);
}

// Separates two kinds of default. Plain fields of a new twin carry the twin's own values into the
// native record, while embedded records that are null leave the native ones as their constructor
// made them.
TEST(CaseDetailsRecordsTest, NewTwinConvertsWithItsOwnDefaultsAndKeepsAbsentRecordsAtTheirNativeDefault) {
  Consts::KySCaseDetailsRestorationInfo fresh;
  EXPECT_EQ(fresh.m_sRestorationID, L"##ignore##");
  EXPECT_EQ(fresh.m_connectorDesignMode, Consts::EInterfaceRestorationDesignMode::eIRDM_Unknown);
  EXPECT_EQ(fresh.m_eManipulationMode, Consts::KyEManipulationMode::eMM_Ignore);
  EXPECT_EQ(fresh.m_eDockIcon, Consts::KyEDockIcon::eDI_DockIconUnknown);
  // The embedded records of a new twin are null until someone sets them; ToNative has to cope with
  // that.
  EXPECT_EQ(fresh.m_material, nullptr);

  auto t = fe::New<Consts::KySCaseDetailsRestorationInfo>();
  // The material is the one embedded record that is present, so the same call shows a converted
  // record beside absent ones.
  t->m_material = fe::New<Consts::KySMaterial>();
  t->m_material->m_MaterialName = fe::String(L"zirconia");
  ConversionContext ctx;
  ::KySCaseDetailsRestorationInfo* n = ToNative<::KySCaseDetailsRestorationInfo>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_sRestorationID, L"##ignore##");  // the twin's own default
  EXPECT_EQ(n->m_sStatusToolTip, L"##ignore##");
  EXPECT_EQ(n->m_material.m_MaterialName, L"zirconia");
  // The present material was written from its twin: eMA_None, then the item state.
  EXPECT_EQ(n->m_material.eMsgAction, ::KyEMessageAction::eMA_None);
  // Absent: the default record with eMA_None.
  EXPECT_EQ(n->m_millDevice.eMsgAction, ::KyEMessageAction::eMA_None);
  // -1 is what the native device's constructor sets. A value unset in a twin would arrive as 0, so
  // this record was not written from an empty twin.
  EXPECT_EQ(n->m_millDevice.isEnabled, -1);
  EXPECT_EQ(n->m_millDevice.sName, L"##ignore##");
  EXPECT_EQ(n->m_finalShadeColor.m_sShadeColorName, L"##ignore##");
  // Absent lists become empty native lists, the same as lists without elements.
  EXPECT_EQ(n->m_aAvailableDevices.GetCount(), 0u);
  EXPECT_EQ(n->m_aAvailableConnectorDesignModes.GetCount(), 0u);
}

// Fills the lists of records and enums and the single chosen record of one element, then sends it
// to the front end and back.
TEST(CaseDetailsRecordsTest, ElementListsRoundTripTheAvailableBasePlatesToo) {
  ::KySCaseDetailsRestorationElementInfo n;
  for (auto type : {::KyEInterfaceModelGenBaseplate::eIMGBP_Automatic, ::KyEInterfaceModelGenBaseplate::eIMGBP_Small,
                    ::KyEInterfaceModelGenBaseplate::eIMGBP_Large}) {
    ::KySModelGenBasePlateInfo plate;
    plate.m_ePlateType = type;
    n.m_aAvailableBasePlates.AddTail(plate);
  }
  n.m_aAvailableRestorationTypes.AddTail(::EInterfaceRestorationType::eIRT_Crown);
  // The number 21 must pass through the list as it is, in both directions, without being refused
  // or replaced.
  n.m_aAvailableRestorationTypes.AddTail(static_cast<::EInterfaceRestorationType>(21));  // no member
  ::KySTiBaseInfo tiBase;
  tiBase.m_uiTiBaseID = 12;
  n.m_aAvailableTiBases.AddTail(tiBase);
  // The chosen TiBase is a field apart from the list of available ones; its name lets the test see
  // that the two are not mixed up.
  n.m_tiBase.m_sTiBaseName = L"chosen";

  auto t = ToFrontEnd(n);
  ASSERT_NE(t->m_aAvailableBasePlates, nullptr);
  ASSERT_EQ(t->m_aAvailableBasePlates->Count(), 3u);
  // Large was added last, so finding it at index 2 shows that the order is kept.
  EXPECT_EQ((*t->m_aAvailableBasePlates)[2]->m_ePlateType, Consts::KyEInterfaceModelGenBaseplate::eIMGBP_Large);
  EXPECT_EQ(static_cast<int32_t>((*t->m_aAvailableRestorationTypes)[1]), 21);
  EXPECT_EQ(t->m_tiBase->m_sTiBaseName, L"chosen");
  // Setting the name does not change the action, so the eMA_None set by the element's constructor
  // must still arrive.
  EXPECT_EQ(t->m_tiBase->eMsgAction, Consts::KyEMessageAction::eMA_None);

  ConversionContext ctx;
  ::KySCaseDetailsRestorationElementInfo* back = ToNative<::KySCaseDetailsRestorationElementInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, n);

  // A restoration with two such elements converts them in order.
  ::KySCaseDetailsRestorationInfo r;
  r.m_aRestorationElements.AddTail(n);
  // The first copy is already in the list, so this changes only the element added next; the twin
  // at index 1 must show 15.
  n.m_nToothNumber = 15;
  r.m_aRestorationElements.AddTail(n);
  auto rt = ToFrontEnd(r);
  ASSERT_EQ(rt->m_aRestorationElements->Count(), 2u);
  EXPECT_EQ((*rt->m_aRestorationElements)[1]->m_nToothNumber, 15);
  EXPECT_EQ(*ToNative<::KySCaseDetailsRestorationInfo>(rt, ctx), r);
}

// A tree of the compact view: {depth: children...}.
::KySExtendedCaseDetailsRestorationElementInfo NativeItem(int32_t tooth,
                                                           std::initializer_list<::KySExtendedCaseDetailsRestorationElementInfo> items = {}) {
  ::KySExtendedCaseDetailsRestorationElementInfo n;
  n.m_iToothNumber = tooth;
  // The items are copied with everything below them, so a tree is built from the inside out: the
  // nested calls finish before their parent adds the results.
  for (const auto& item : items)
    n.m_aRestorationItems.AddTail(item);
  return n;
}

// Writes a tree as text, depth first: the tooth number, then the sub-items in parentheses, each
// followed by a space. Parentheses appear whenever the list is present, so an item 3 with an empty
// list would read 3() and one without a list reads 3. The text therefore tells absent lists from
// empty ones.
std::wstring Shape(const Tree& t) {
  std::wstring out = std::to_wstring(t.m_iToothNumber);
  if (t.m_aRestorationItems) {
    out += L"(";
    for (const auto& item : *t.m_aRestorationItems)
      out += Shape(*item) + L" ";
    out += L")";
  }
  return out;
}

TEST(CaseDetailsRecordsTest, CompactTreeKeepsItsShapeAndLeavesEmptySubItemsAbsent) {
  auto leaf = ToFrontEnd(NativeItem(11));
  // An item without sub-items gets no list at all. The bagel entries do the opposite and deliver
  // an empty list.
  EXPECT_EQ(leaf->m_aRestorationItems, nullptr);

  const auto tree = NativeItem(1, {NativeItem(2, {NativeItem(3)}), NativeItem(4)});
  auto t = ToFrontEnd(tree);
  // Item 2 gives "2(3 )" and item 4 gives "4"; each is followed by a space inside the parentheses
  // of item 1, which makes 1(2(3 ) 4 ).
  EXPECT_EQ(Shape(*t), L"1(2(3 ) 4 )");
  ConversionContext ctx;
  ::KySExtendedCaseDetailsRestorationElementInfo* back = ToNative<::KySExtendedCaseDetailsRestorationElementInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The absent lists of items 3 and 4 must turn back into empty native ones for this to hold.
  EXPECT_EQ(*back, tree);
}

// Checks the flags of a new twin and then the numbers they become: false turns into -1 and an
// unset flag into 0.
TEST(CaseDetailsRecordsTest, CompactTreeTwinDefaultsAreFalseButTheConnectionIsUnset) {
  auto t = fe::New<Tree>();
  using Flag = std::optional<bool> Tree::*;
  // Pointers to members, so that the seven flags with the same default can be checked in one loop.
  const Flag falseByDefault[] = {&Tree::m_tsIsIncomplete, &Tree::m_tsIsMultiLayer,   &Tree::m_tsHasGingiva,
                                 &Tree::m_tsIsExpanded,   &Tree::m_tsIsWarningActive, &Tree::m_tsIsPlaceholder,
                                 &Tree::m_tsIsExpandable};
  for (Flag flag : falseByDefault)
    EXPECT_EQ((*t).*flag, std::optional<bool>(false));
  EXPECT_EQ(t->m_tsIsConnectedToPreviousItem, std::nullopt);
  EXPECT_EQ(t->m_sWarningReasonKey, L"##ignore##");

  ConversionContext ctx;
  ::KySExtendedCaseDetailsRestorationElementInfo* n = ToNative<::KySExtendedCaseDetailsRestorationElementInfo>(t, ctx);
  ASSERT_NE(n, nullptr);
  for (KyCTristate value : {n->m_tsIsIncomplete, n->m_tsIsMultiLayer, n->m_tsHasGingiva, n->m_tsIsExpanded,
                            n->m_tsIsWarningActive, n->m_tsIsPlaceholder, n->m_tsIsExpandable})
    EXPECT_EQ(value, -1);
  // The connection flag has no value in the twin, and 0 keeps it apart from the seven flags that
  // are plainly false.
  EXPECT_EQ(n->m_tsIsConnectedToPreviousItem, 0);
  EXPECT_EQ(n->m_aRestorationItems.GetCount(), 0u);
  EXPECT_EQ(n->m_eRestorationType, ::KyERestorationTypeDesignModeCombination::eRTDM_Unknown);
}

// Root holds child and child holds root, the shortest cycle that passes through another item. A
// conversion that simply followed the lists would never end.
TEST(CaseDetailsRecordsTest, CompactTreeHoldingAnAncestorIsRefused) {
  auto root = fe::New<Tree>();
  auto child = fe::New<Tree>();
  root->m_aRestorationItems = fe::New<TreeList>();
  root->m_aRestorationItems->Add(child);
  child->m_aRestorationItems = fe::New<TreeList>();
  child->m_aRestorationItems->Add(root);
  ConversionContext ctx;
  // Uses try and catch instead of EXPECT_THROW because the message is checked too. ADD_FAILURE
  // reports the case where nothing is thrown, and an exception of another type is not caught here,
  // so the test fails on that as well.
  try {
    ToNative<::KySExtendedCaseDetailsRestorationElementInfo>(root, ctx);
    ADD_FAILURE() << "no error";
  } catch (const fe::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(),
              L"KySExtendedCaseDetailsRestorationElementInfo: the tree holds an item among its own sub-items.");
  }
  // The refused tree leaves no record behind in the context.
  EXPECT_EQ(ctx.Size(), 0u);
  // Root and child hold references to each other; dropping this list lets both be released when
  // the test ends.
  child->m_aRestorationItems.reset();
}

TEST(CaseDetailsRecordsTest, MaterialAndTheSmallChoiceRecords) {
  EXPECT_EQ(Consts::KySMaterial::GetMaterialFavoritDefinedKey(), L"IDI_MaterialFavorite80");
  EXPECT_EQ(Consts::KySMaterial::GetMaterialFavoritUndefinedKey(), L"IDI_MaterialFavoriteUndefined80");
  ::KySMaterial material;
  EXPECT_TRUE(material.m_MaterialName.IsEmpty());
  // The two flags start differently: the checkbox is false, while the favourite mark is unset.
  EXPECT_EQ(material.m_tsShowCheckbox, -1);
  EXPECT_EQ(material.m_tsIsFavorite, 0);

  // No constructor of its own: the list-item default and mode 0.
  ::KySMaterialProcessing processing;
  EXPECT_EQ(processing.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(processing.isVisible, 1);
  EXPECT_EQ(processing.m_eGroupMode, ::KyEGroupMode::eGM_Ignore);
  EXPECT_EQ(processing.eProcessingMode, ::EProcessingMode::ePM_Unknown);

  ::KySBlockShadeColorInfo shade;
  EXPECT_EQ(shade.m_ShadeColorName, L"##ignore##");
  // The colour value starts empty, unlike the name beside it, so the two texts must not be given
  // the same default.
  EXPECT_TRUE(shade.m_ShadeColorHEXRGB.IsEmpty());

  // TiBase company: the name first; a new twin's absent name arrives empty.
  ::KySTiBaseCompanyInfo company;
  auto ct = ToFrontEnd(company);
  EXPECT_EQ(ct->m_Name, L"##ignore##");
  EXPECT_EQ(ct->m_uiID, 0u);
  ConversionContext ctx;
  // The name of the new twin is null and arrives as an empty text. It replaces the ##ignore## that
  // the native constructor sets, which the round from a native company above does keep.
  EXPECT_EQ(ToNative<::KySTiBaseCompanyInfo>(fe::New<Consts::KySTiBaseCompanyInfo>(), ctx)->m_Name, L"");

  ::KySBlockCompanyInfo blockCompany;
  EXPECT_EQ(blockCompany.m_tsShowCheckbox, -1);
  EXPECT_EQ(blockCompany.m_tsIsChecked, -1);
  EXPECT_EQ(blockCompany.m_ImageID, L"##ignore##");

  // The type's name is added to a failure, since the loop gives no other hint which of the four
  // types lacks the attribute.
  for (const fe::Type* type : {&Consts::KySMaterial::TypeOf(), &Consts::KySTiScanInfo::TypeOf(),
                               &Consts::KySDeviceInfo::TypeOf(), &Consts::KySModelGenBasePlateInfo::TypeOf()})
    EXPECT_NE(type->GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr) << type->Name().ToStdWString();
  EXPECT_EQ(Consts::KySCaseDetailsRestorationInfo::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(),
            nullptr);
}

TEST(CaseDetailsRecordsTest, ImplantConnectionSixReadsAsThirdPartyAndAsLast) {
  // Two enumerators share one number, so nothing that works on the value can tell them apart.
  EXPECT_EQ(Consts::EImplantConnection::Last, Consts::EImplantConnection::ThirdParty);
  // For such a shared number the text must be the real member's name and not Last, whichever of
  // the two the code used.
  EXPECT_EQ(Text(Consts::EImplantConnection::Last), L"ThirdParty");
  ::KySImplantConnectionTypeInfo n;
  EXPECT_EQ(n.m_eImplantConnectionType, ::EImplantConnection::None);
  n.m_eImplantConnectionType = ::EImplantConnection::Last;
  // Setting Last on the native side is therefore the same as setting ThirdParty, and the twin must
  // compare equal to it.
  EXPECT_EQ(ToFrontEnd(n)->m_eImplantConnectionType, Consts::EImplantConnection::ThirdParty);
  EXPECT_EQ(::KySQuiloGuideTypeInfo().m_eQuiloGuideType, ::KyEQuiloGuideType::eQGT_Ignore);
}

// The trailing flag m_bReserved belongs to the native record alone. Native assignment copies it,
// but a trip through the front end loses it.
TEST(CaseDetailsRecordsTest, DeviceIsVisibleButNotEnabledAndKeepsItsTrailingFlagNative) {
  ::KySDeviceInfo n;
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(n.isVisible, 1);
  EXPECT_EQ(n.isEnabled, -1);
  EXPECT_EQ(n.eDeviceType, ::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(n.eStatus, ::KyEDeviceStatus::eDS_Ignore);
  EXPECT_EQ(n.m_eDisabledToolTip, ::KyEDisabledDeviceToolTip::eDIDTT_Ignore);
  EXPECT_FALSE(n.m_bReserved);
  n.m_bReserved = true;
  n.eStatus = static_cast<::KyEDeviceStatus>(16);  // names no member
  ::KySDeviceInfo copy;
  // Plain native assignment, checked first to show that the flag is lost in the conversion and not
  // in copying.
  copy = n;
  EXPECT_TRUE(copy.m_bReserved);
  auto t = ToFrontEnd(n);
  // The native -1 is a definite false for the front end, not an unset value.
  EXPECT_EQ(t->isEnabled, std::optional<bool>(false));
  EXPECT_EQ(Text(t->eStatus), L"16");
  ConversionContext ctx;
  ::KySDeviceInfo* back = ToNative<::KySDeviceInfo>(t, ctx);
  // The flag was true in n. The record that comes back is a new one and holds the constructor's
  // false.
  EXPECT_FALSE(back->m_bReserved);
  EXPECT_EQ(static_cast<int32_t>(back->eStatus), 16);

  const fe::FieldInfo* status = Consts::KySDeviceInfo::TypeOf().GetField(L"eStatus");
  ASSERT_NE(status, nullptr);
  auto ignore = status->GetCustomAttribute<KyCIgnoreValueAttribute>();
  ASSERT_NE(ignore, nullptr);
  // Unboxes the attribute's value into the enum and compares the members themselves, so the result
  // does not depend on the text of the name.
  EXPECT_EQ(fe::FromValue<Consts::KyEDeviceStatus>(ignore->Value()), Consts::KyEDeviceStatus::eDS_Ignore);
}

} // namespace
