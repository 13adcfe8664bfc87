#include "frontend/ResourceDictionary.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fe;

namespace {

Ref<Object> Text(const wchar_t* text) {
  return Box<String>::Of(String(text));
}

std::vector<String> Keys(const ResourceDictionary& dict) {
  std::vector<String> keys;
  for (const auto& entry : dict)
    keys.push_back(static_cast<const Box<String>&>(*entry.Key).Get());
  return keys;
}

TEST(ResourceDictionaryTest, KeysCompareByValueAndKeepTheirFirstPlace) {
  ResourceDictionary dict;
  dict.Set(Text(L"b"), Text(L"1"));
  dict.Set(Text(L"a"), Text(L"2"));
  dict.Set(Text(L"b"), Text(L"3"));
  EXPECT_EQ(dict.Count(), 2u);
  EXPECT_EQ(Keys(dict), (std::vector<String>{L"b", L"a"}));
  EXPECT_TRUE(Equals(dict.Get(Text(L"b")).get(), Text(L"3").get()))
      << "a new text with the same value finds it";
  EXPECT_EQ(dict.Get(Text(L"c")), nullptr);
  EXPECT_FALSE(dict.Contains(Box<int>::Of(5))) << "a number is not the text of that number";

  EXPECT_THROW(dict.Add(Text(L"a"), Text(L"4")), ArgumentException);
  EXPECT_THROW(dict.Set(nullptr, Text(L"4")), ArgumentNullException);
  EXPECT_THROW(dict.Get(nullptr), ArgumentNullException);
}

TEST(ResourceDictionaryTest, BatchesDoNotNest) {
  ResourceDictionary dict;
  EXPECT_THROW(dict.EndInit(), InvalidOperationException);
  dict.BeginInit();
  EXPECT_TRUE(dict.IsInitializing());
  EXPECT_THROW(dict.BeginInit(), InvalidOperationException);
  dict.EndInit();
  EXPECT_FALSE(dict.IsInitializing());
}

} // namespace
