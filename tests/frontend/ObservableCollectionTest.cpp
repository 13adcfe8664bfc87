/*
 * Subscribes a handler to a collection, adds two objects, removes one twice, and checks the
 * notifications recorded.
 */
#include "frontend/ObservableCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seen {
  fe::NotifyCollectionChangedAction action;
  fe::Ref<fe::Object> item;
  std::size_t index;
  // Read from the list inside the handler, which shows whether the change was already made when
  // the notification came.
  std::size_t countThen;
};

TEST(ObservableCollectionTest, EveryAdditionAndRemovalIsReportedAfterTheChange) {
  auto list = fe::New<fe::ObservableCollection<fe::Object>>();
  std::vector<Seen> seen;
  list->CollectionChanged.Add(fe::New<fe::NotifyCollectionChangedEventHandler>(
      [&](fe::Object* sender, const fe::Ref<fe::NotifyCollectionChangedEventArgs>& e) {
        EXPECT_EQ(sender, list.get());
        seen.push_back({e->Action(), e->Item(), e->Index(), list->Count()});
      }));
  auto a = fe::New<fe::Object>(), b = fe::New<fe::Object>();
  list->Add(a);
  list->Add(b);
  EXPECT_TRUE(list->Remove(a));
  // The object is gone by now, so this call must report nothing; the size of 3 below depends on
  // it.
  EXPECT_FALSE(list->Remove(a));

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].action, fe::NotifyCollectionChangedAction::Add);
  EXPECT_EQ(seen[1].item, b);
  EXPECT_EQ(seen[1].index, 1u);
  EXPECT_EQ(seen[2].action, fe::NotifyCollectionChangedAction::Remove);
  EXPECT_EQ(seen[2].item, a);
  // The index the item had before its removal.
  EXPECT_EQ(seen[2].index, 0u);
  EXPECT_EQ(seen[2].countThen, 1u);
  EXPECT_EQ((*list)[0], b);
  EXPECT_EQ(&list->GetType(), &fe::ObservableCollection<fe::Object>::TypeOf());
}

} // namespace
