/*
 * Follows the owner count of shared references through copies, casts, moves and resets, and checks
 * that the object is destroyed exactly when the last owner goes. The classes Tagged and Both exist
 * to make a base part lie at a different address than the whole object. A counter passed to Both
 * records its destruction.
 */
#include "frontend/Object.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

// A second base ahead of Object, so that the Object part of a Both sits at
// another address than the Both itself.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};

struct Both : Tagged, fe::Object {
  explicit Both(int* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
  ~Both() override {
    if (m_pDestroyed)
      ++*m_pDestroyed;
  }
  int* m_pDestroyed;
};

TEST(RefTest, ConversionsAndCastsKeepTheAddressOfEachPartAndShareOneCount) {
  int destroyed = 0;
  fe::Ref<Both> both = fe::New<Both>(&destroyed);
  fe::Ref<fe::Object> object = both;
  fe::Ref<Tagged> tagged = both;
  EXPECT_EQ(object.get(), static_cast<fe::Object*>(both.get()));
  EXPECT_NE(static_cast<void*>(object.get()), static_cast<void*>(both.get()));
  EXPECT_EQ(tagged->tag, 7);
  // The owners are both, object and tagged, though they hold different addresses.
  EXPECT_EQ(both.use_count(), 3);

  fe::Ref<Both> back = fe::StaticCast<Both>(object);
  EXPECT_EQ(back, both);
  EXPECT_EQ(fe::As<Both>(object), both);
  EXPECT_EQ(fe::As<Tagged>(object), tagged);
  fe::Ref<const Both> constant = both;
  EXPECT_EQ(fe::ConstCast<Both>(constant), both);
  // back and constant have joined the three; the temporaries made by the casts above are gone
  // again.
  EXPECT_EQ(both.use_count(), 5);

  // A move hands over its share of ownership, so back becomes null and the count stays 5.
  fe::Ref<fe::Object> moved = std::move(back);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(moved, object);
  EXPECT_EQ(both.use_count(), 5);

  both.reset();
  object.reset();
  tagged.reset();
  constant.reset();
  EXPECT_EQ(destroyed, 0);
  moved.reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, NullIsAbsentWhateverItsClass) {
  fe::Ref<Both> none;
  fe::Ref<fe::Object> alsoNone = none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(nullptr == alsoNone);
  EXPECT_EQ(alsoNone.get(), nullptr);
  EXPECT_EQ(none.use_count(), 0);
  EXPECT_EQ(fe::As<Both>(alsoNone), nullptr);
  // A cast to a class the object does not have gives null and does not throw.
  EXPECT_EQ(fe::As<Both>(fe::Ref<fe::Object>(fe::New<fe::Object>())), nullptr);
}

TEST(RefTest, AnAliasWithoutOwnerPointsWithoutOwning) {
  Both local;
  // The owner given is empty, so the alias counts nothing and never deletes the local object,
  // which must outlive it.
  fe::Ref<fe::Object> alias(fe::Ref<fe::Object>(), &local);
  EXPECT_TRUE(alias);
  EXPECT_EQ(alias.get(), &local);
  EXPECT_EQ(alias.use_count(), 0);
}

TEST(RefTest, WeakRefSeesTheObjectUntilTheLastRefGoes) {
  int destroyed = 0;
  auto both = fe::New<Both>(&destroyed);
  fe::WeakRef<Both> weak = both;
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(weak.lock(), both);
  EXPECT_EQ(both.use_count(), 1);
  both.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(weak.lock(), nullptr);
  EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, HashAndEqualityFollowTheObject) {
  auto a = fe::New<Both>();
  auto b = fe::New<Both>();
  std::unordered_set<fe::Ref<Both>> set{a, b, a};
  EXPECT_EQ(set.size(), 2u);
  // The lookup key went through the base class and back, and must still hash like a.
  EXPECT_EQ(set.count(fe::StaticCast<Both>(fe::Ref<fe::Object>(a))), 1u);
  EXPECT_NE(a, b);
}

} // namespace
