/*
 * Pins down how a value that can hold one of many kinds reports its kind and type, when it counts
 * as null, which reads it refuses, how it prints and how it shares ownership of what it holds. The
 * first test runs a table of samples through copy, move and boxing; the later ones build their own
 * values. The tests share no state, so their order does not matter.
 */
#include "frontend/Value.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/List.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueTest, EveryKindKeepsItsExactType) {
  struct Case {
    fe::Value value;
    fe::ValueKind kind;
    // Null in the first row alone, where the value reports no type; the loop tests this before it
    // looks into a boxed object.
    const fe::Type* type;
  };
  // Braced forms such as std::int8_t{-1} fix the C++ type of the sample, and that type, not the
  // number, decides the expected kind.
  const Case cases[] = {
      {fe::Value(), fe::ValueKind::Null, nullptr},
      {true, fe::ValueKind::Boolean, &fe::TypeOf<bool>()},
      {L'x', fe::ValueKind::Char, &fe::TypeOf<wchar_t>()},
      {std::int8_t{-1}, fe::ValueKind::SByte, &fe::TypeOf<std::int8_t>()},
      {std::uint8_t{1}, fe::ValueKind::Byte, &fe::TypeOf<std::uint8_t>()},
      {std::int16_t{-1}, fe::ValueKind::Int16, &fe::TypeOf<std::int16_t>()},
      {std::uint16_t{1}, fe::ValueKind::UInt16, &fe::TypeOf<std::uint16_t>()},
      {std::int32_t{-1}, fe::ValueKind::Int32, &fe::TypeOf<std::int32_t>()},
      {std::uint32_t{1}, fe::ValueKind::UInt32, &fe::TypeOf<std::uint32_t>()},
      {std::int64_t{-1}, fe::ValueKind::Int64, &fe::TypeOf<std::int64_t>()},
      {std::uint64_t{1}, fe::ValueKind::UInt64, &fe::TypeOf<std::uint64_t>()},
      {1.5f, fe::ValueKind::Single, &fe::TypeOf<float>()},
      {2.5, fe::ValueKind::Double, &fe::TypeOf<double>()},
      {fe::Decimal(150, 2), fe::ValueKind::Decimal, &fe::TypeOf<fe::Decimal>()},
      {fe::String(L""), fe::ValueKind::String, &fe::TypeOf<fe::String>()},
      {fe::Ref<fe::Object>(fe::New<fe::List<int>>()), fe::ValueKind::Object, &fe::List<int>::TypeOf()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Kind(), c.kind);
    // Types are compared by address, so a type must have exactly one descriptor object.
    EXPECT_EQ(c.value.GetType(), c.type);
    // A copy and a move carry the whole value.
    fe::Value copy = c.value;
    EXPECT_EQ(copy, c.value) << static_cast<int>(c.kind);
    const fe::Value moved = std::move(copy);
    EXPECT_EQ(moved, c.value) << static_cast<int>(c.kind);
    // Boxing and unboxing give the same value back.
    EXPECT_TRUE(fe::Value::FromObject(c.value.ToObject()) == c.value) << static_cast<int>(c.kind);
    if (c.type != nullptr) {
      EXPECT_EQ(&c.value.ToObject()->GetType(), c.type);
    }
  }
}

TEST(ValueTest, AbsentTextAndNullReferenceAreNull) {
  EXPECT_TRUE(fe::Value(fe::String()).IsNull());
  EXPECT_TRUE(fe::Value(fe::Ref<fe::Object>()).IsNull());
  // Reading a null value as a type that can itself be absent gives that type's empty form instead
  // of throwing.
  EXPECT_TRUE(fe::FromValue<fe::String>(fe::Value()).IsNull());
  EXPECT_EQ(fe::FromValue<std::optional<bool>>(fe::Value()), std::nullopt);
  EXPECT_EQ(fe::FromValue<fe::Ref<fe::Object>>(fe::Value()), nullptr);
}

TEST(ValueTest, KindsDoNotConvertSilently) {
  fe::Value v(std::int32_t{3});
  // The number 3 would fit into 64 bits, yet the read throws: Get wants the exact kind and does
  // not widen.
  EXPECT_THROW(v.Get<std::int64_t>(), fe::InvalidCastException);
  EXPECT_THROW(fe::FromValue<fe::String>(v), fe::InvalidCastException);
  EXPECT_THROW(
      fe::FromValue<fe::Ref<fe::List<int>>>(fe::Value(fe::Ref<fe::Object>(fe::New<fe::List<long>>()))),
      fe::InvalidCastException);
  try {
    v.Get<bool>();
    FAIL();
  } catch (const fe::InvalidCastException& e) {
    EXPECT_EQ(e.Message().View(), L"Unable to cast object of type 'System.Int32' to type 'System.Boolean'.");
  }
}

TEST(ValueTest, TextForms) {
  EXPECT_EQ(fe::Value().ToString().View(), L"");
  EXPECT_EQ(fe::Value(false).ToString().View(), L"False");
  EXPECT_EQ(fe::Value(std::int64_t{-42}).ToString().View(), L"-42");
  EXPECT_EQ(fe::Value(0.1).ToString().View(), L"0.1");
  // The second argument is the count of decimal places: -5 with 3 places is -0.005.
  EXPECT_EQ(fe::Value(fe::Decimal(-5, 3)).ToString().View(), L"-0.005");
  EXPECT_EQ(fe::Value(fe::Ref<fe::Object>(fe::New<fe::List<int>>())).ToString().View(),
            L"System.Collections.Generic.List`1");
  // 150 with 2 places and 15 with 1 place are both 1.5, so equality goes by the amount, not the
  // stored digits.
  EXPECT_TRUE(fe::Decimal(150, 2) == fe::Decimal(15, 1));
}

} // namespace

namespace {

// Copies, moves and assignments between kinds: texts and references are held
// as often as there are values holding them, and released with the last.
TEST(ValueTest, CopiesMovesAndAssignmentsHoldAndReleaseTheirContent) {
  // This handle counts as one holder, so the counts below are one higher than the number of values
  // holding the object.
  auto obj = fe::New<fe::Object>();
  const fe::Value text(fe::String(L"abc"));
  {
    fe::Value a(obj);
    EXPECT_EQ(obj.use_count(), 2);
    fe::Value b = a;
    EXPECT_EQ(obj.use_count(), 3);
    EXPECT_EQ(a, b);
    fe::Value c = std::move(b);
    // Still obj, a and c: the move took over b's reference instead of adding one.
    EXPECT_EQ(obj.use_count(), 3);
    EXPECT_EQ(c.Get<fe::Ref<fe::Object>>(), obj);
    c = text;
    // Overwriting a reference with a text gives the reference up, which leaves obj and a.
    EXPECT_EQ(obj.use_count(), 2);
    EXPECT_EQ(c.Get<fe::String>(), fe::String(L"abc"));
    c = a;
    EXPECT_EQ(obj.use_count(), 3);
    // Assignment to itself must neither lose the content nor count it twice.
    c = c;
    EXPECT_EQ(obj.use_count(), 3);
    a = fe::Value(std::int64_t{5});
    EXPECT_EQ(obj.use_count(), 2);
    EXPECT_EQ(a.Get<std::int64_t>(), 5);
    fe::Value d(fe::Decimal(1234, 2));
    a = std::move(d);
    EXPECT_EQ(a, fe::Value(fe::Decimal(1234, 2)));
    c = fe::Value();
    EXPECT_TRUE(c.IsNull());
  }
  EXPECT_EQ(obj.use_count(), 1);
  EXPECT_EQ(text.Get<fe::String>(), fe::String(L"abc"));
}

} // namespace
