/*
 * Checks how generated runtime messages own, compare and hand out the records they carry. Two
 * helpers build sample records; the tests wrap them in message classes and read them back through
 * GetMsg and, where a payload lies in between, GetData. Copying and sharing are told apart by
 * comparing addresses and by changing one side after the copy. The callback test works on the
 * KyCCommonRT singleton and a global vector of counts, so it resets the runtime first and last and
 * clears the vector before it registers.
 */
#include "base/NqSingleton.h"
#include "generated/native/testing/policies.h"
#include "generated/runtime/testing/messages.h"
#include "runtime/CommonRTStandIn.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/TzVerivoCommonRT.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

// The message shapes of the table, over the records of the tests: payloads
// that keep a copy of their record, answered payloads, messages that hold
// their record themselves, payloads built from fields, shared payloads, and
// value callbacks with lists.

namespace {

KyTestLeaf Leaf(const wchar_t* pszName, int32_t iNumber) {
  KyTestLeaf leaf;
  leaf.m_sName = pszName;
  leaf.m_iNumber = iNumber;
  return leaf;
}

// Builds an equal record from scratch on each call, so a test can change one result and compare it
// with another. The tests below rely on its values, such as number 1 in the nested leaf and two
// leaves in the list.
KyTestKept Kept() {
  KyTestKept kept;
  kept.m_leaf = Leaf(L"leaf", 1);
  kept.m_aLeaves.AddTail(Leaf(L"a", 2));
  kept.m_aLeaves.AddTail(Leaf(L"b", 3));
  kept.m_aTexts.AddTail(CString(L"text"));
  return kept;
}

TEST(MessageShapesTest, ThePayloadKeepsItsOwnCopyOfTheRecord) {
  std::unique_ptr<KyCRTMessageTestKept> fromPayload;
  std::unique_ptr<KyCRTMessageTestKept> fromRecord;
  {
    // The record is changed and then destroyed before the checks run. A message that merely
    // pointed at it could not be relied on to show number 1 and two leaves.
    KyTestKept temporary = Kept();
    fromPayload = std::make_unique<KyCRTMessageTestKept>(KyCMessageTestKept(temporary));
    fromRecord = std::make_unique<KyCRTMessageTestKept>(temporary);
    temporary.m_aLeaves.RemoveAll();
    temporary.m_leaf.m_iNumber = 99;
  }
  for (const KyCRTMessageTestKept* pMessage : {fromPayload.get(), fromRecord.get()}) {
    const KyTestKept& held = pMessage->GetMsg().GetData();
    // Both accessors must name one object; a second copy inside the payload would have another
    // address.
    EXPECT_EQ(&pMessage->GetMsg().GetKept(), &held);
    EXPECT_EQ(held.m_leaf.m_iNumber, 1);
    EXPECT_EQ(held.m_aLeaves.GetCount(), 2u);
  }
  EXPECT_TRUE(*fromPayload == *fromRecord);
}

TEST(MessageShapesTest, RecordsCompareMemberByMemberListsElementByElement) {
  struct Case {
    const char* pszWhat;
    // Lambdas without captures convert to this plain function pointer, so a row needs no other
    // state than the record it is given.
    void (*change)(KyTestKept&);
    bool bEqual;
  };
  const Case cases[] = {
      {"unchanged", [](KyTestKept&) {}, true},
      {"a nested field", [](KyTestKept& k) { k.m_leaf.m_sName = L"other"; }, false},
      {"a list element", [](KyTestKept& k) { k.m_aTexts.RemoveAll(), k.m_aTexts.AddTail(CString(L"txet")); },
       false},
      {"a longer list", [](KyTestKept& k) { k.m_aLeaves.AddTail(Leaf(L"c", 4)); }, false},
      {"the base part", [](KyTestKept& k) { k.isVisible = KyCTristate(k.isVisible + 5); }, false},
      {"the same list rebuilt",
       [](KyTestKept& k) {
         // The rebuilt list holds new elements with the old values, so equality has to rest on the
         // values and their order.
         k.m_aLeaves.RemoveAll();
         k.m_aLeaves.AddTail(Leaf(L"a", 2));
         k.m_aLeaves.AddTail(Leaf(L"b", 3));
       },
       true},
  };
  const KyCRTMessageTestKept original(Kept());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    KyTestKept changed = Kept();
    c.change(changed);
    const KyCRTMessageTestKept other(changed);
    EXPECT_EQ(original == other, c.bEqual);
    EXPECT_EQ(original != other, !c.bEqual);
  }
  // Two classes over the same record are two messages.
  KyTestTree tree;
  EXPECT_FALSE(KyCRTMessageTestTree(tree) == KyCRTMessageTestKept());
}

TEST(MessageShapesTest, AnAnsweredRecordIsWrittenThroughTheAddressTheMessageHandsOut) {
  KyTestLeaf asked = Leaf(L"question", 0);
  // The braces matter: with round brackets this line would declare a function taking a parameter
  // named asked.
  KyCRTMessageTestQuestion delivered{KyCMessageTestQuestion(asked)};
  // The payload hands out a pointer to a writable record, which is what lets a receiver answer in
  // place.
  static_assert(std::is_same_v<decltype(delivered.GetMsg().GetData()), KyTestLeaf*>);
  KyTestLeaf* pAnswer = delivered.GetMsg().GetQuestion();
  ASSERT_EQ(pAnswer, delivered.GetMsg().GetData());
  EXPECT_NE(pAnswer, &asked); // its own copy
  pAnswer->m_iNumber = 42;
  EXPECT_EQ(delivered.GetMsg().GetData()->m_iNumber, 42);
  EXPECT_EQ(asked.m_iNumber, 0);

  // A copy of the message carries the answer given so far and has its own
  // record to answer into.
  KyCRTMessageTestQuestion held;
  // The target already exists, so this goes through copy assignment and not the copy constructor.
  held = delivered;
  EXPECT_EQ(held.GetMsg().GetData()->m_iNumber, 42);
  EXPECT_NE(held.GetMsg().GetData(), pAnswer);
}

TEST(MessageShapesTest, AMessageWithoutPayloadHoldsItsRecord) {
  KyTestTree tree;
  tree.m_iDepth = 1;
  KyTestTree child;
  child.m_iDepth = 2;
  tree.m_aChildren.AddTail(child);
  const KyCRTMessageTestTree message(tree);
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(message.GetMsg())>, KyTestTree>);
  EXPECT_EQ(message.GetMsg().m_aChildren.GetCount(), 1u);
  EXPECT_TRUE(message == KyCRTMessageTestTree(tree));
  EXPECT_FALSE(message == KyCRTMessageTestTree());
  // No runtime was named at construction, so this is the choice the message class reports by
  // itself.
  EXPECT_EQ(message.GetRuntimeChoice(), KyERuntimeChoice::eRC_Partner);
}

TEST(MessageShapesTest, PayloadsBuiltFromFieldsLeaveTheOtherFieldsAtTheirDefaults) {
  NqList<CString> texts;
  texts.AddTail(CString(L"one"));
  const KyCMessageTestFields payload(Leaf(L"n", 7), texts);
  const KyTestRequired& data = payload.GetData();
  EXPECT_EQ(data.m_leaf.m_iNumber, 7);
  EXPECT_EQ(data.m_aTexts.GetCount(), 1u);
  EXPECT_EQ(data.m_aColours.GetCount(), 0u);
  // Comparing with a new KyTestRequired keeps the test right if the default itself changes.
  EXPECT_EQ(data.m_defaulting.m_iNumber, KyTestRequired().m_defaulting.m_iNumber);

  NqList<ETestColour> colours;
  colours.AddTail(ETestColour::eTC_Green);
  EXPECT_EQ(KyCMessageTestFields(colours).GetData().m_aColours.GetCount(), 1u);
  EXPECT_EQ(KyCMessageTestFields(colours).GetData().m_leaf.m_sName, KyTestRequired().m_leaf.m_sName);
}

TEST(MessageShapesTest, ASharedPayloadFromARecordOfEveryKind) {
  KyTestKinds kinds;
  kinds.m_sText = L"shared";
  kinds.m_menuKey =
      KyCMenuKey(static_cast<KyEMenuTarget>(1), static_cast<KyEMenuTargetKind>(2), CString(L"id"));
  KyCRTMessageTestKinds message(kinds);
  ASSERT_TRUE(message.GetMsg());
  EXPECT_EQ(message.GetMsg()->GetData().m_sText, L"shared");
  const KyCRTMessageTestKinds copy = message;
  // Equal addresses show that a copied message shares its payload, unlike the question message
  // above, whose copy gets its own record.
  EXPECT_EQ(copy.GetMsg().get(), message.GetMsg().get());
}

// OnValues is a plain function and has nowhere else to leave what it saw.
std::vector<size_t> g_aCounts;
void OnValues(ETestColour, const NqList<KyTestLeaf>& leaves) {
  g_aCounts.push_back(leaves.GetCount());
}

TEST(MessageShapesTest, ValueCallbacksTakeListsByReference) {
  static_assert(std::is_same_v<KyCRTMessageTestValuesCallback::FunctionType,
                               void (*)(ETestColour, const NqList<KyTestLeaf>&)>);
  KyCCommonRT& runtime = NqSingleton<KyCCommonRT>::GetInstance();
  runtime.ResetForTests();
  g_aCounts.clear();
  KyCRTMessageTestValuesCallback callback(CString(KyCRTMessageTestValuesCallback::RTTI.GetName()), &OnValues);
  ASSERT_NE(runtime.RegisterCallback(callback), 0);
  NqList<KyTestLeaf> leaves;
  leaves.AddTail(Leaf(L"x", 1));
  // One callback is registered, so the delivery count is 1. The braces in the next check make a
  // vector with the single element 1, which proves one call with a list of one leaf.
  EXPECT_EQ(runtime.Deliver<KyCRTMessageTestValuesCallback>(ETestColour::eTC_Red, leaves), 1);
  EXPECT_EQ(g_aCounts, std::vector<size_t>{1});

  // A message of several values keeps them as a tuple in argument order: index 1 is the list,
  // index 2 the tristate, where -1 reads as false.
  const KyCRTMessageTestValues message(ETestColour::eTC_Blue, leaves, KyCTristate(-1));
  EXPECT_EQ(std::get<1>(message.GetMsg()).GetCount(), 1u);
  EXPECT_TRUE(std::get<2>(message.GetMsg()).IsFalse());
  runtime.ResetForTests();
}

} // namespace
