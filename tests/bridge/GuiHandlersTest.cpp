#include "support/BridgeFixture.h"
#include "support/GuiHandlerCases.h"
#include "support/ProductionHandlerCases.h"

#include "frontend/Exception.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace KyCommonAPI;
using namespace GuiHandlerCases;

namespace {

class GuiHandlerFixture : public BridgeFixture {
protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    KyCProduct::m_sProductInfo = ::KySProductInfo();
  }
  void TearDown() override {
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    BridgeFixture::TearDown();
  }
  static void SelectProduct(::EProduct eProduct) {
    ::KySProductInfo info;
    info.eProduct = eProduct;
    KyCProduct::m_sProductInfo = info;
  }
  static size_t Count(CommonRTStandIn& rt, const wchar_t* pszCallback) {
    return rt.CountRegistrations(pszCallback);
  }
  static std::vector<std::wstring> Operations(CommonRTStandIn& rt) {
    return StandInJournal::Instance().GetOperationsOf(rt.GetName());
  }
};

template <class Case> class GuiHandlersTest : public GuiHandlerFixture {
protected:
  using Handler = typename Case::Handler;
  using Message = typename Handler::NativeMessage;
  using Callback = typename Handler::NativeCallback;
  using TData = typename Case::Twin;

  static Message MessageMarked(const wchar_t* psz) {
    typename Case::Native record;
    Case::Mark(record, psz);
    return Message(typename Case::Payload(record));
  }
  static fe::Ref<TData> TwinMarked(const wchar_t* psz) {
    auto twin = fe::New<TData>();
    Case::MarkTwin(*twin, psz);
    return twin;
  }
};

using Cases = ::testing::Types<AboutDialog, Dialog, MessageBoxReset, UserMessage, ShowMessageBox,
                               ShowFileDialog, FeatureHint, Help, MediaPlayer, Countdown, LockInterface,
                               NotificationBubble, PlaySound, SystemStatus, Control, DeviceChange, ServerStatus,
                               PortalCaseInfo, PortalChat, PortalCommonContext, PortalConfiguration,
                               PortalControl, PortalLogout, PortalOrder, PortalReceiveOrder, PortalUserContext,
                               ShowDeviceInfo, CrystalLayer,
                               InstrumentsChange, Legend, NewMillSelectionList, NewMillShowMillInfo,
                               NewMillUpdateProgress>;
TYPED_TEST_SUITE(GuiHandlersTest, Cases);

TYPED_TEST(GuiHandlersTest, RegistersUnderTheCallbackNameWithTheProductsRunTime) {
  using Handler = typename TestFixture::Handler;
  const wchar_t* name = TypeParam::pszCallback;
  auto subscriber = fe::MakeDelegate<void(const fe::Ref<typename TestFixture::TData>&)>([](const auto&) {});
  {
    // Never subscribed: never known to the run time.
    auto idle = fe::New<Handler>();
    idle->Dispose();
  }
  EXPECT_TRUE(this->Operations(this->Main()).empty());

  auto handler = fe::New<Handler>();
  handler->AddMessageArrived(subscriber);
  ASSERT_EQ(this->Count(this->Main(), name), 1u);
  auto registered = this->Main().GetRegistrations()[0];
  handler->RemoveMessageArrived(subscriber);
  EXPECT_EQ(this->Count(this->Main(), name), 0u);

  // The partner product: the switch is read again at the next registration.
  this->SelectProduct(::EProduct::ePROD_Verivo);
  handler->AddMessageArrived(subscriber);
  EXPECT_EQ(this->Count(this->Main(), name), 0u);
  EXPECT_EQ(this->Count(this->Partner(), name), 1u);
  handler->UnregisterAll();
  EXPECT_EQ(this->Count(this->Partner(), name), 0u);
  EXPECT_EQ(this->Operations(this->Partner()),
            (std::vector<std::wstring>{L"RegisterCallback", L"UnregisterCallback"}));

  // A product change while registered: the entry is removed from the run
  // time that took it, so neither run time keeps a stale entry.
  this->SelectProduct(::EProduct::ePROD_Unknown);
  handler->AddMessageArrived(subscriber);
  this->SelectProduct(::EProduct::ePROD_Verivo);
  handler->RemoveMessageArrived(subscriber);
  EXPECT_EQ(this->Operations(this->Main()).back(), L"UnregisterCallback");
  EXPECT_EQ(this->Count(this->Main(), name), 0u);
  EXPECT_EQ(this->Count(this->Partner(), name), 0u);
  EXPECT_EQ(registered.sName, name);
}

TYPED_TEST(GuiHandlersTest, DeliveryCopiesIntoTheHeldMessageAndSharesOneRecord) {
  using Handler = typename TestFixture::Handler;
  using TData = typename TestFixture::TData;
  auto handler = fe::New<Handler>();
  auto* held = handler->GetMessage();
  std::vector<fe::Ref<TData>> seen;
  auto first = fe::MakeDelegate<void(const fe::Ref<TData>&)>([&](const fe::Ref<TData>& data) {
    seen.push_back(data);
    TypeParam::MarkTwin(*data, L"changed by the first");
  });
  auto second = fe::MakeDelegate<void(const fe::Ref<TData>&)>([&](const fe::Ref<TData>& data) {
    seen.push_back(data);
    EXPECT_EQ(TypeParam::MarkOf(*data), L"changed by the first");
  });
  handler->AddMessageArrived(first);
  handler->AddMessageArrived(second);

  auto message = this->MessageMarked(L"delivered");
  EXPECT_FALSE(*handler->GetHeldMessage() == message);
  EXPECT_EQ(this->Main().template Deliver<typename TestFixture::Callback>(message), 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(handler->GetMessage(), held);
  EXPECT_TRUE(*handler->GetHeldMessage() == message);

  // A new record on every delivery.
  this->Main().template Deliver<typename TestFixture::Callback>(message);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[2], seen[0]);
  handler->Dispose();
}

TYPED_TEST(GuiHandlersTest, RecordConstructorBuildsTheHeldMessageThatPostHandsOn) {
  using Handler = typename TestFixture::Handler;
  auto handler = fe::New<Handler>(this->TwinMarked(L"from the front end"));
  auto other = fe::New<Handler>(this->TwinMarked(L"another"));
  auto same = fe::New<Handler>(this->TwinMarked(L"from the front end"));
  EXPECT_TRUE(handler->Equals(same.get()));
  EXPECT_FALSE(handler->Equals(other.get()));
  EXPECT_FALSE(handler->Equals(fe::New<Handler>().get()));

  handler->Post();
  auto posted = this->Main().GetMessages();
  ASSERT_EQ(posted.size(), 1u);
  ASSERT_NE(posted[0].pMessage, nullptr);
  EXPECT_TRUE(*posted[0].pMessage == *handler->GetHeldMessage());
  auto* message = dynamic_cast<const typename TestFixture::Message*>(posted[0].pMessage.get());
  ASSERT_NE(message, nullptr);
  auto back = ToFrontEnd(*[&] {
    if constexpr (std::is_pointer_v<decltype(message->GetMsg().GetData())>)
      return message->GetMsg().GetData();
    else
      return &message->GetMsg().GetData();
  }());
  EXPECT_EQ(TypeParam::MarkOf(*back), L"from the front end");
}

TYPED_TEST(GuiHandlersTest, ARecordThatGivesNoNativeRecordFailsTheConstructor) {
  using Handler = typename TestFixture::Handler;
  using TData = typename TestFixture::TData;
  auto derived = fe::New<DerivedTwin<TData>>();
  TypeParam::MarkTwin(*derived, L"derived");
  if constexpr (AcceptsDerived<TypeParam>) {
    // A typed conversion takes the derived class as it takes its own.
    auto handler = fe::New<Handler>(fe::Ref<TData>(derived));
    EXPECT_TRUE(handler->Equals(fe::New<Handler>(this->TwinMarked(L"derived")).get()));
  } else {
    EXPECT_THROW(fe::New<Handler>(fe::Ref<TData>(derived)), fe::ArgumentException);
  }
  if constexpr (AbsentIsDefault<TypeParam>)
    EXPECT_TRUE(fe::New<Handler>(fe::Ref<TData>())->Equals(fe::New<Handler>(fe::New<TData>()).get()));
  else
    EXPECT_THROW(fe::New<Handler>(fe::Ref<TData>()), fe::NullReferenceException);
}

using PortalOrderHandlerTest = GuiHandlerFixture;

TEST_F(PortalOrderHandlerTest, ADerivedNestedRecordFailsTheConstructorWithTheTypeError) {
  auto order = fe::New<Consts::KySPortalComOrder>();
  order->m_infoFile = fe::New<DerivedTwin<Consts::KySPortalComFileInfo>>();
  EXPECT_THROW(fe::New<KyCAPIMessageGUIPortalOrderLevel2>(order), fe::InvalidCastException);
  // A restoration without its required material fails as an absent record.
  auto restoration = fe::New<Consts::KySPortalComRestorationInfo>();
  order->m_infoFile = nullptr;
  order->m_lstRestorations = fe::New<fe::List<fe::Ref<Consts::KySPortalComRestorationInfo>>>();
  order->m_lstRestorations->Add(restoration);
  EXPECT_THROW(fe::New<KyCAPIMessageGUIPortalOrderLevel2>(order), fe::NullReferenceException);
  EXPECT_TRUE(Main().GetMessages().empty());
}

using DialogHandlerTest = GuiHandlerFixture;

TEST_F(DialogHandlerTest, AFailingSubscriberStopsOnlyThatDelivery) {
  auto handler = fe::New<KyCAPIMessageGUIDialog>();
  std::vector<std::wstring> log;
  std::vector<std::wstring> errors;
  KyCAPIMessageHandlerBase::SetErrorCallback(
      fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
          [&](KyCAPIMessageHandlerBase& failed, std::exception_ptr failure) {
            EXPECT_EQ(&failed, handler.get());
            try {
              std::rethrow_exception(failure);
            } catch (const std::runtime_error& e) {
              errors.emplace_back(e.what(), e.what() + std::strlen(e.what()));
            }
          }));
  auto failing = fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
      [&](const fe::Ref<Consts::KySDialogInfo>& data) {
        log.push_back(L"first:" + data->m_sID.ToStdWString());
        if (data->m_sID == L"bad")
          throw std::runtime_error("subscriber failed");
      });
  auto second = fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
      [&](const fe::Ref<Consts::KySDialogInfo>& data) {
        log.push_back(L"second:" + data->m_sID.ToStdWString());
      });
  handler->AddMessageArrived(failing);
  handler->AddMessageArrived(second);

  ::KySDialogInfo record;
  record.m_sID = L"bad";
  KyCRTMessageGUIDialog bad{KyCMessageGUIDialog(record)};
  EXPECT_EQ(Main().Deliver<KyCRTMessageGUIDialogCallback>(bad), 1); // nothing returned into the run time
  record.m_sID = L"good";
  KyCRTMessageGUIDialog good{KyCMessageGUIDialog(record)};
  Main().Deliver<KyCRTMessageGUIDialogCallback>(good);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"first:bad", L"first:good", L"second:good"}));
  EXPECT_EQ(errors, (std::vector<std::wstring>{L"subscriber failed"}));
  EXPECT_TRUE(handler->IsRegistered());
  handler->Dispose();
}

// ---- answering handlers ----

class AnswerTest : public GuiHandlerFixture {
protected:
  static ::KySListTextData Entry(const wchar_t* psz, uint32_t uiId) {
    ::KySListTextData e;
    e.sTextData = psz;
    e.uiListId = uiId;
    return e;
  }
  static std::vector<std::wstring> EntryTexts(const NqList<::KySListTextData>& list) {
    std::vector<std::wstring> out;
    NqList<::KySListTextData>::Iterator<17> it(list);
    while (it.hasNext())
      out.emplace_back(it.getNext().sTextData.GetString());
    return out;
  }
  static fe::Ref<fe::List<fe::Ref<Consts::KySListTextData>>>
  TwinEntries(std::initializer_list<const wchar_t*> texts) {
    auto list = fe::New<fe::List<fe::Ref<Consts::KySListTextData>>>();
    for (const auto* t : texts) {
      auto e = fe::New<Consts::KySListTextData>();
      e->sTextData = fe::String(t);
      list->Add(e);
    }
    return list;
  }
};

TEST_F(AnswerTest, MessageBoxAnswerWritesOnlyTheResultAndTheList) {
  ::KySMessageBoxData asked;
  asked.sCaption = L"Save?";
  asked.sText = L"The case changed.";
  asked.aListTextData.AddTail(Entry(L"old", 1));
  KyCRTMessageGUIShowMessageBox message{KyCMessageGUIShowMessageBox(asked)};
  ::KySMessageBoxData* pAsked = message.GetMsg().GetData();

  auto handler = fe::New<KyCAPIMessageGUIShowMessageBox>();
  intptr_t address = 0;
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageBoxData>&)>(
      [&](const fe::Ref<Consts::KySMessageBoxData>& data) {
        address = data->pData;
        data->eResult = Consts::EMessageBoxResult::eMBR_Yes;
        data->sCaption = fe::String(L"changed caption");
        data->aListTextData = TwinEntries({L"first", L"second"});
        EXPECT_TRUE(KyCAPIMessageGUIShowMessageBox::Confirm(data, data->pData));
      }));
  Main().Deliver<KyCRTMessageGUIShowMessageBoxCallback>(message);

  // The address is that of the delivered message's record, not of the held copy.
  EXPECT_EQ(address, reinterpret_cast<intptr_t>(pAsked));
  EXPECT_NE(address, reinterpret_cast<intptr_t>(handler->GetHeldMessage()->GetMsg().GetData()));
  EXPECT_EQ(pAsked->eResult, ::EMessageBoxResult::eMBR_Yes);
  EXPECT_EQ(EntryTexts(pAsked->aListTextData), (std::vector<std::wstring>{L"first", L"second"}));
  EXPECT_EQ(pAsked->sCaption, L"Save?");
  EXPECT_EQ(pAsked->sText, L"The case changed.");
  EXPECT_EQ(pAsked->sOptionalId, L"##ignore##");
  handler->Dispose();
}

TEST_F(AnswerTest, LaterAnswerRemains) {
  ::KySMessageBoxData asked;
  KyCRTMessageGUIShowMessageBox message{KyCMessageGUIShowMessageBox(asked)};
  auto handler = fe::New<KyCAPIMessageGUIShowMessageBox>();
  for (auto eResult : {Consts::EMessageBoxResult::eMBR_Ok, Consts::EMessageBoxResult::eMBR_Cancel})
    handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageBoxData>&)>(
        [eResult](const fe::Ref<Consts::KySMessageBoxData>& data) {
          data->eResult = eResult;
          data->aListTextData = fe::New<fe::List<fe::Ref<Consts::KySListTextData>>>();
          KyCAPIMessageGUIShowMessageBox::Confirm(data, data->pData);
        }));
  Main().Deliver<KyCRTMessageGUIShowMessageBoxCallback>(message);
  EXPECT_EQ(message.GetMsg().GetData()->eResult, ::EMessageBoxResult::eMBR_Cancel);
  handler->Dispose();
}

TEST_F(AnswerTest, MessageBoxListCases) {
  // An absent list fails after the result was written and leaves the list;
  // an empty list empties it.
  struct Case {
    const char* name;
    std::function<void(Consts::KySMessageBoxData&)> setList;
    bool fails;
    std::vector<std::wstring> list;
  };
  const Case cases[] = {
      {"absent", [](auto& t) { t.aListTextData = nullptr; }, true, {L"kept"}},
      {"empty",
       [](auto& t) { t.aListTextData = fe::New<fe::List<fe::Ref<Consts::KySListTextData>>>(); },
       false,
       {}},
      {"two entries",
       [](auto& t) {
         t.aListTextData = TwinEntries({L"a", L"b"});
       },
       false,
       {L"a", L"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::KySMessageBoxData native;
    native.aListTextData.AddTail(Entry(L"kept", 9));
    auto twin = fe::New<Consts::KySMessageBoxData>();
    twin->eResult = Consts::EMessageBoxResult::eMBR_Retry;
    c.setList(*twin);
    const auto address = reinterpret_cast<intptr_t>(&native);
    if (c.fails)
      EXPECT_THROW(KyCAPIMessageGUIShowMessageBox::Confirm(twin, address), fe::NullReferenceException);
    else
      EXPECT_TRUE(KyCAPIMessageGUIShowMessageBox::Confirm(twin, address));
    EXPECT_EQ(native.eResult, ::EMessageBoxResult::eMBR_Retry);
    EXPECT_EQ(EntryTexts(native.aListTextData), c.list);
  }
}

TEST_F(AnswerTest, ZeroAddressAndAbsentRecord) {
  auto box = fe::New<Consts::KySMessageBoxData>();
  auto file = fe::New<Consts::KySFileDialogData>();
  EXPECT_TRUE(KyCAPIMessageGUIShowMessageBox::Confirm(box, 0));
  EXPECT_TRUE(KyCAPIMessageGUIShowFileDialog::Confirm(file, 0));
  EXPECT_TRUE(KyCAPIMessageGUIShowMessageBox::Confirm(nullptr, 0));

  ::KySMessageBoxData nativeBox;
  nativeBox.eResult = ::EMessageBoxResult::eMBR_Ok;
  ::KySFileDialogData nativeFile;
  nativeFile.m_sTitle = L"title";
  EXPECT_THROW(KyCAPIMessageGUIShowMessageBox::Confirm(nullptr, reinterpret_cast<intptr_t>(&nativeBox)),
               fe::NullReferenceException);
  EXPECT_THROW(KyCAPIMessageGUIShowFileDialog::Confirm(nullptr, reinterpret_cast<intptr_t>(&nativeFile)),
               fe::NullReferenceException);
  EXPECT_EQ(nativeBox.eResult, ::EMessageBoxResult::eMBR_Ok);
  EXPECT_EQ(nativeFile.m_sTitle, L"title");
}

TEST_F(AnswerTest, FileDialogAnswerReplacesTheWholeRecord) {
  ::KySFileDialogData asked;
  asked.m_sTitle = L"Open scan";
  asked.m_sFilter = L"*.stl";
  KyCRTMessageGUIShowFileDialog message{KyCMessageGUIShowFileDialog(asked)};
  auto handler = fe::New<KyCAPIMessageGUIShowFileDialog>();
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySFileDialogData>&)>(
      [](const fe::Ref<Consts::KySFileDialogData>& data) {
        EXPECT_EQ(data->m_sTitle, L"Open scan");
        data->m_aFileNames = fe::New<fe::List<fe::String>>();
        data->m_aFileNames->Add(fe::String(L"/scans/a.stl"));
        data->m_aSafeFileNames = fe::New<fe::List<fe::String>>();
        data->m_aSafeFileNames->Add(fe::String(L"a.stl"));
        data->m_bResult = true;
        data->m_sTitle = fe::String();
        EXPECT_TRUE(KyCAPIMessageGUIShowFileDialog::Confirm(data, data->m_pData));
      }));
  Main().Deliver<KyCRTMessageGUIShowFileDialogCallback>(message);
  const ::KySFileDialogData& answered = *message.GetMsg().GetData();
  EXPECT_EQ(answered.m_bResult, 1);
  EXPECT_EQ(answered.m_aFileNames.GetCount(), 1u);
  EXPECT_EQ(answered.m_aFileNames.GetHeadNode()->m_Element, L"/scans/a.stl");
  EXPECT_EQ(answered.m_aSafeFileNames.GetHeadNode()->m_Element, L"a.stl");
  EXPECT_EQ(answered.m_sFilter, L"*.stl");
  EXPECT_EQ(answered.m_sTitle, L""); // every field, the ones the subscriber emptied too

  // A record of a derived class writes nothing.
  auto derived = fe::New<DerivedTwin<Consts::KySFileDialogData>>();
  derived->m_bResult = false;
  ::KySFileDialogData untouched;
  untouched.m_sTitle = L"kept";
  EXPECT_FALSE(KyCAPIMessageGUIShowFileDialog::Confirm(derived, reinterpret_cast<intptr_t>(&untouched)));
  EXPECT_EQ(untouched.m_sTitle, L"kept");
  EXPECT_EQ(untouched.m_bResult, -1);
  handler->Dispose();
}

TEST_F(AnswerTest, MessageBoxAnswerOfADerivedRecordWritesNothing) {
  auto derived = fe::New<DerivedTwin<Consts::KySMessageBoxData>>();
  derived->eResult = Consts::EMessageBoxResult::eMBR_Cancel;
  ::KySMessageBoxData untouched;
  untouched.eResult = ::EMessageBoxResult::eMBR_Ok;
  EXPECT_FALSE(KyCAPIMessageGUIShowMessageBox::Confirm(derived, reinterpret_cast<intptr_t>(&untouched)));
  EXPECT_EQ(untouched.eResult, ::EMessageBoxResult::eMBR_Ok);
  auto exact = fe::New<Consts::KySMessageBoxData>();
  exact->eResult = Consts::EMessageBoxResult::eMBR_Cancel;
  exact->aListTextData = fe::New<fe::List<fe::Ref<Consts::KySListTextData>>>();
  EXPECT_TRUE(KyCAPIMessageGUIShowMessageBox::Confirm(exact, reinterpret_cast<intptr_t>(&untouched)));
  EXPECT_EQ(untouched.eResult, ::EMessageBoxResult::eMBR_Cancel);
}

} // namespace

namespace {

template <class Case> class MainRunTimeHandlerTest : public GuiHandlerFixture {};
using MainRunTimeCases = ::testing::Types<SystemActivity, PortalChatIcon>;
TYPED_TEST_SUITE(MainRunTimeHandlerTest, MainRunTimeCases);

// These handlers always go to the main run time, whatever the product.
TYPED_TEST(MainRunTimeHandlerTest, RegistersWithTheMainRunTimeEvenForThePartnerProduct) {
  using Handler = typename TypeParam::Handler;
  using TData = typename TypeParam::Twin;
  using Message = typename Handler::NativeMessage;
  this->SelectProduct(::EProduct::ePROD_Verivo);
  auto handler = fe::New<Handler>();
  std::vector<std::wstring> marks;
  auto subscriber = fe::MakeDelegate<void(const fe::Ref<TData>&)>(
      [&](const fe::Ref<TData>& data) { marks.push_back(TypeParam::MarkOf(*data)); });
  handler->AddMessageArrived(subscriber);
  EXPECT_EQ(this->Count(this->Main(), TypeParam::pszCallback), 1u);
  EXPECT_EQ(this->Count(this->Partner(), TypeParam::pszCallback), 0u);

  typename TypeParam::Native record;
  TypeParam::Mark(record, L"Mill");
  Message message{typename TypeParam::Payload(record)};
  EXPECT_EQ(this->Main().template Deliver<typename Handler::NativeCallback>(message), 1);
  EXPECT_EQ(marks, std::vector<std::wstring>{L"Mill"});

  auto posting = fe::New<Handler>(fe::New<TData>());
  posting->Post();
  EXPECT_EQ(this->Main().GetMessages().size(), 1u);
  EXPECT_TRUE(this->Partner().GetMessages().empty());

  handler->RemoveMessageArrived(subscriber);
  EXPECT_EQ(this->Count(this->Main(), TypeParam::pszCallback), 0u);
  EXPECT_TRUE(this->Operations(this->Partner()).empty());
}

} // namespace
