// The workflow actions of case administration: the patient details and the
// patient edit (from the record), the restoration creation (through its
// payload, compared by identity) and the acquisition field (a value).
#include "support/BridgeFixture.h"
#include "support/GuiHandlerCases.h"

#include "frontend/Exception.h"
#include "generated/bridge/actions/actions.h"
#include "generated/runtime/messages/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

using namespace KyCommonAPI;

namespace {

using DerivedPatient = GuiHandlerCases::DerivedTwin<Consts::KySPatient>;

fe::Ref<Consts::KySPatient> Patient(const wchar_t* name) {
  auto p = fe::New<Consts::KySPatient>();
  p->m_LastName = fe::String(name);
  return p;
}

fe::Ref<Consts::SRestorationCreateData> Creation(std::initializer_list<int32_t> teeth) {
  auto data = fe::New<Consts::SRestorationCreateData>();
  data->eType = Consts::EInterfaceRestorationType::eIRT_Bridge;
  data->m_uiToothNumber = 14;
  data->aElements = fe::New<fe::List<fe::Ref<Consts::SRestorationElementInfo>>>();
  for (int32_t tooth : teeth) {
    auto e = fe::New<Consts::SRestorationElementInfo>();
    e->eType = Consts::EInterfaceRestorationType::eIRT_Crown;
    e->iToothNumber = tooth;
    data->aElements->Add(e);
  }
  return data;
}

template <class T> const T& Held(KyCAPIMessageBase& object) {
  const auto* message = dynamic_cast<const T*>(object.GetMessage());
  if (message == nullptr)
    throw std::logic_error("the object holds a message of another class");
  return *message;
}

class ClinicalActionsTest : public BridgeFixture {};

TEST_F(ClinicalActionsTest, PatientMessagesCarryTheConvertedPatientAndHaveNoDefaultConstructor) {
  static_assert(!std::is_default_constructible_v<KyCAPIMessageWFAPatientDetailsLevel2>);
  static_assert(!std::is_default_constructible_v<KyCAPIMessageWorkflowActionPatientModifyStart>);
  auto details = fe::New<KyCAPIMessageWFAPatientDetailsLevel2>(Patient(L"Miller"));
  auto edit = fe::New<KyCAPIMessageWorkflowActionPatientModifyStart>(Patient(L"Miller"));
  EXPECT_EQ(Held<::KyCRTMessageWFAPatientDetailsLevel2>(*details).GetMsg().m_LastName, L"Miller");
  // Absent texts arrive empty; absent buttons as the front-end default.
  const ::KySPatient& carried = Held<::KyCRTMessageWorkflowActionPatientModifyStart>(*edit).GetMsg();
  EXPECT_EQ(carried.m_FirstName, L"");
  EXPECT_EQ(carried.m_SaveButtonInfo.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_TRUE(details->Equals(fe::New<KyCAPIMessageWFAPatientDetailsLevel2>(Patient(L"Miller")).get()));
  EXPECT_FALSE(details->Equals(fe::New<KyCAPIMessageWFAPatientDetailsLevel2>(Patient(L"Baker")).get()));
  EXPECT_FALSE(details->Equals(edit.get()));

  EXPECT_TRUE(Main().GetMessages().empty());
  edit->Post(Patient(L"Baker"));
  auto posted = Main().GetMessages();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].sName, L"KyCRTMessageWorkflowActionPatientModifyStart");
  EXPECT_EQ(dynamic_cast<const ::KyCRTMessageWorkflowActionPatientModifyStart&>(*posted[0].pMessage).GetMsg().m_LastName,
            L"Baker");
}

TEST_F(ClinicalActionsTest, BadPatientsFailTheConstructorAndPostNothing) {
  EXPECT_THROW(fe::New<KyCAPIMessageWFAPatientDetailsLevel2>(nullptr), fe::NullReferenceException);
  fe::Ref<Consts::KySPatient> derived = fe::New<DerivedPatient>();
  EXPECT_THROW(fe::New<KyCAPIMessageWorkflowActionPatientModifyStart>(derived), fe::InvalidCastException);
  auto details = fe::New<KyCAPIMessageWFAPatientDetailsLevel2>(Patient(L"kept"));
  EXPECT_THROW(details->Post(derived), fe::InvalidCastException);
  EXPECT_EQ(Held<::KyCRTMessageWFAPatientDetailsLevel2>(*details).GetMsg().m_LastName, L"kept");
  EXPECT_TRUE(Main().GetMessages().empty());
}

TEST_F(ClinicalActionsTest, RestorationCreationCarriesItsElementsThroughThePayloadAndIsComparedByIdentity) {
  auto fresh = fe::New<KyCAPIMessageWorkflowActionRestorationCreateLevel2>();
  EXPECT_EQ(Held<::KyCRTMessageWorkflowActionRestorationCreateLevel2>(*fresh).GetMsg().GetData(),
            ::SRestorationCreateData());
  auto object = fe::New<KyCAPIMessageWorkflowActionRestorationCreateLevel2>(Creation({14, 15}));
  const ::SRestorationCreateData& data =
      Held<::KyCRTMessageWorkflowActionRestorationCreateLevel2>(*object).GetMsg().GetData();
  EXPECT_EQ(data.eType, ::EInterfaceRestorationType::eIRT_Bridge);
  ASSERT_EQ(data.aElements.GetCount(), 2u);
  EXPECT_EQ(data.aElements.GetTailNode()->m_Element.iToothNumber, 15);
  auto same = fe::New<KyCAPIMessageWorkflowActionRestorationCreateLevel2>(Creation({14, 15}));
  EXPECT_FALSE(object->Equals(same.get()));
  EXPECT_TRUE(object->Equals(object.get()));

  // Without its element list the creation cannot be built; nothing is posted.
  auto noElements = Creation({});
  noElements->aElements.reset();
  EXPECT_THROW(fe::New<KyCAPIMessageWorkflowActionRestorationCreateLevel2>(noElements), fe::NullReferenceException);
  EXPECT_THROW(object->Post(noElements), fe::NullReferenceException);
  EXPECT_EQ(Held<::KyCRTMessageWorkflowActionRestorationCreateLevel2>(*object).GetMsg().GetData().aElements.GetCount(),
            2u);
  EXPECT_TRUE(Main().GetMessages().empty());
}

TEST_F(ClinicalActionsTest, AcquisitionFieldCarriesItsAreaAsAValue) {
  auto none = fe::New<KyCAPIMessageGUIAcqFieldControlLevel2>();
  EXPECT_EQ(std::get<0>(Held<::KyCRTMessageGUIAcqFieldControlLevel2>(*none).GetMsg()),
            static_cast<::ECAIAreaType>(0));
  auto upper = fe::New<KyCAPIMessageGUIAcqFieldControlLevel2>(Consts::ECAIAreaType::eCAI_AT_UpperJaw);
  EXPECT_EQ(std::get<0>(Held<::KyCRTMessageGUIAcqFieldControlLevel2>(*upper).GetMsg()),
            ::ECAIAreaType::eCAI_AT_UpperJaw);
  EXPECT_TRUE(upper->Equals(fe::New<KyCAPIMessageGUIAcqFieldControlLevel2>(Consts::ECAIAreaType::eCAI_AT_UpperJaw).get()));
  upper->Post(static_cast<Consts::ECAIAreaType>(99));  // names no member: carried unchanged
  auto posted = Main().GetMessages();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(std::get<0>(
                dynamic_cast<const ::KyCRTMessageGUIAcqFieldControlLevel2&>(*posted[0].pMessage).GetMsg())),
            99);
}

} // namespace
