#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace KyCommonAPI;

namespace {

// A native object that writes its name into the journal when destroyed.
struct Probe {
  Probe(std::vector<std::string>* pJournal, std::string sName) : journal(pJournal), name(std::move(sName)) {}
  std::vector<std::string>* journal;
  std::string name;
  ~Probe() { journal->push_back(name); }
};

struct Journal {
  std::vector<std::string> lines;
  static void Observe(void* cookie, const void* object, bool isText) {
    auto* self = static_cast<Journal*>(cookie);
    self->lines.push_back(isText ? std::string("text:") + Narrow(static_cast<const wchar_t*>(object))
                                 : "object");
  }
  static std::string Narrow(const wchar_t* w) {
    std::string s;
    for (; *w; ++w)
      s += static_cast<char>(*w);
    return s;
  }
};

// Converts a "record" named name with one text and the given children, the
// way generated conversions do: slot first, temporaries and nested entries
// after it, commit last.
Probe* Convert(ConversionContext& ctx, std::vector<std::string>& journal, const std::string& name,
               const std::vector<std::string>& children, bool failAfterChildren = false) {
  ConversionEntry<Probe> entry(ctx);
  entry.Create(&journal, name);
  std::wstring text(name.begin(), name.end());
  ctx.CopyText(text.c_str(), text.size());
  for (const auto& child : children)
    Convert(ctx, journal, child, {});
  if (failAfterChildren)
    throw std::runtime_error("field failed");
  return entry.Commit();
}

TEST(ConversionContextTest, ReleasesFirstToLastEachObjectBeforeItsTemporaries) {
  std::vector<std::string> destroyed;
  Journal journal;
  {
    ConversionContext ctx;
    ctx.SetReleaseObserver(&Journal::Observe, &journal);
    Convert(ctx, destroyed, "A", {"A1", "A2"});
    Convert(ctx, destroyed, "B", {});
    EXPECT_EQ(ctx.Size(), 8u);
    EXPECT_TRUE(destroyed.empty());
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"A", "A1", "A2", "B"}));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"object", "text:A", "object", "text:A1", "object",
                                                     "text:A2", "object", "text:B"}));
}

TEST(ConversionContextTest, ConvertedObjectsLiveUntilTheRelease) {
  std::vector<std::string> destroyed;
  ConversionContext ctx;
  Probe* a = Convert(ctx, destroyed, "A", {});
  EXPECT_EQ(a->name, "A");
  ctx.ReleaseAll();
  EXPECT_EQ(destroyed, std::vector<std::string>{"A"});
  EXPECT_EQ(ctx.Size(), 0u);
  // A second release does nothing; the context can be used again.
  ctx.ReleaseAll();
  EXPECT_EQ(destroyed.size(), 1u);
  Convert(ctx, destroyed, "B", {});
  ctx.ReleaseAll();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"A", "B"}));
}

TEST(ConversionContextTest, AFailedConversionReleasesWhatItMadeAndKeepsTheRest) {
  std::vector<std::string> destroyed;
  ConversionContext ctx;
  Convert(ctx, destroyed, "A", {});
  EXPECT_THROW(Convert(ctx, destroyed, "B", {"B1"}, true), std::runtime_error);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"B", "B1"}));
  EXPECT_EQ(ctx.Size(), 2u);
  ctx.ReleaseAll();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"B", "B1", "A"}));
}

TEST(ConversionContextTest, TextCopiesAreZeroTerminatedAndCutNothing) {
  ConversionContext ctx;
  const wchar_t source[] = {L'a', L'b', L'c'};
  const wchar_t* copy = ctx.CopyText(source, 2);
  EXPECT_EQ(std::wstring(copy), L"ab");
  EXPECT_NE(copy, source);
}

// Enough entries and texts to outgrow the context's own memory several times,
// with a failure whose unwinding crosses from one block into the one before:
// every object and text stays intact until the release, the release order
// holds, and a context used again gives the same.
TEST(ConversionContextTest, LargeConversionsKeepTheirOrderAndTextsAcrossReuse) {
  for (int round = 0; round < 3; ++round) {
    std::vector<std::string> destroyed;
    ConversionContext ctx;
    for (int reuse = 0; reuse < 2; ++reuse) {
      destroyed.clear();
      std::vector<const wchar_t*> copies;
      std::vector<std::wstring> expected;
      std::vector<std::string> names;
      for (int i = 0; i < 300; ++i) {
        const std::string name = "R" + std::to_string(i);
        if (i == 150) {
          // Fails after its children: they and it go, the rest stays.
          std::vector<std::string> children;
          for (int c = 0; c < 200; ++c)
            children.push_back("F" + std::to_string(c));
          EXPECT_THROW(Convert(ctx, destroyed, "F", children, true), std::runtime_error);
          EXPECT_EQ(destroyed.size(), 201u);
          destroyed.clear();
        }
        Convert(ctx, destroyed, name, {name + "a"});
        names.push_back(name);
        names.push_back(name + "a");
        std::wstring text(static_cast<std::size_t>(40 + (i * 7 + round * 13) % 300), static_cast<wchar_t>(L'a' + i % 26));
        copies.push_back(ctx.CopyText(text.data(), text.size()));
        expected.push_back(text);
      }
      for (std::size_t i = 0; i < copies.size(); ++i)
        ASSERT_EQ(std::wstring(copies[i]), expected[i]) << "text " << i;
      EXPECT_EQ(ctx.Size(), 300u * 5);
      ctx.ReleaseAll();
      EXPECT_EQ(destroyed, names);
      EXPECT_EQ(ctx.Size(), 0u);
    }
  }
}

} // namespace

// More tree kinds at once than the context keeps inside itself: each is
// marked once, and a kind left is free to be entered again.
TEST(ConversionContextTest, TreeMarksBeyondTheInlineOnesKeepTheirKinds) {
  ConversionContext ctx;
  int kinds[12] = {};
  for (int& kind : kinds)
    EXPECT_TRUE(ctx.EnterTree(&kind));
  for (const int& kind : kinds)
    EXPECT_FALSE(ctx.EnterTree(&kind));
  // Left out of order: one from the inline part, one from beyond it.
  ctx.LeaveTree(&kinds[2]);
  ctx.LeaveTree(&kinds[10]);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(ctx.EnterTree(&kinds[i]), i == 2 || i == 10) << i;
  for (int& kind : kinds)
    ctx.LeaveTree(&kind);
  for (int& kind : kinds)
    EXPECT_TRUE(ctx.EnterTree(&kind));
}
