/*
 * Checks the handler that lets a script engine call a glue function: engine variants become
 * front-end values, the glue runs directly or through a synchronizing object, and its results
 * become variants again. Most tests install a recording glue, call the handler or one of its raw
 * entry points and compare both sides. The later tests cover what reuse must not break: texts and
 * argument objects that a glue keeps, and calls nested inside calls. Entry points come from a
 * limited pool, and the default synchronizing object is process-wide.
 */
#include "script/KyCAPILuaHandler.h"

#include "frontend/Exception.h"
#include "frontend/ISynchronizeInvoke.h"
#include "script/KyCLuaException.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Glue = KyCAPILuaHandler::GlueFunctionDelegate;
using Args = const fe::Ref<KyCAPILuaEventArgs>&;
using Sender = const fe::Ref<fe::Object>&;

// Builds variants that have a type but no assigned value, for tests where the count or the kind is
// what matters.
NqArray<KyCRTVariant> Variants(std::initializer_list<KyCRTVariant::EVariantType> tags) {
  NqArray<KyCRTVariant> array;
  for (auto tag : tags)
    array.addTail(KyCRTVariant(tag));
  return array;
}

// The engine's array of one number.
NqArray<KyCRTVariant> OneNumber(double d) {
  NqArray<KyCRTVariant> array;
  KyCRTVariant v;
  v = d;
  array.addTail(std::move(v));
  return array;
}

// A handler whose glue records what it saw and appends the given results.
struct Recorder {
  // Holds copies of the last call's parameters; each call replaces them, so the size shows the
  // last call and not a total.
  std::vector<fe::Value> seen;
  std::vector<fe::Value> results;
  fe::Value context;
  fe::Ref<fe::Object> sender;
  std::thread::id thread;
  fe::Ref<KyCAPILuaHandler> Handler(fe::Value ctx = {}) {
    // The glue captures this, so the recorder must stay in place and outlive every call made
    // through the handler.
    return fe::New<KyCAPILuaHandler>(fe::String(L"f"),
                                     fe::MakeDelegate<void(Sender, Args)>([this](Sender s, Args a) {
                                       // Copies the values, since the argument object may be
                                       // filled anew for a later call.
                                       seen.assign(a->Parameters().begin(), a->Parameters().end());
                                       context = a->Context();
                                       sender = s;
                                       thread = std::this_thread::get_id();
                                       for (auto& r : results)
                                         a->Results().push_back(r);
                                     }),
                                     fe::String(), std::move(ctx));
  }
};

TEST(KyCAPILuaHandlerTest, ArgumentsOfUnreadTagsAreDroppedAndTheRestMoveUp) {
  Recorder rec;
  auto handler = rec.Handler(fe::Value(fe::String(L"ctx")));
  NqArray<KyCRTVariant> args;
  // Seven variants go in and two come out: the number at index 0 stays first, the text at index 2
  // moves up to index 1, and the other five, an empty one included, leave no gap or null behind.
  KyCRTVariant i, s;
  i = 42;
  s = "abc";
  args.addTail(std::move(i));
  args.addTail(KyCRTVariant(KyCRTVariant::eVT_Table));
  args.addTail(std::move(s));
  args.addTail(KyCRTVariant());
  args.addTail(KyCRTVariant(KyCRTVariant::eVT_Function));
  args.addTail(KyCRTVariant(KyCRTVariant::eVT_UserData));
  // A tag given as a bare number is dropped in the same way, not refused with an error.
  args.addTail(KyCRTVariant(static_cast<KyCRTVariant::EVariantType>(17)));
  handler->Call(args);
  ASSERT_EQ(rec.seen.size(), 2u);
  EXPECT_EQ(rec.seen[0], fe::Value(std::int32_t{42}));
  EXPECT_EQ(rec.seen[1], fe::Value(fe::String(L"abc")));
  EXPECT_EQ(rec.context, fe::Value(fe::String(L"ctx")));
  EXPECT_EQ(rec.sender.get(), handler.get()) << "the sender is the handler";
  EXPECT_EQ(args.GetCount(), 7u) << "the engine's array is never changed";
  // The text is still there after the call, so the handler copied it and did not move it out.
  EXPECT_EQ(static_cast<const CString&>(args[2]), L"abc");
}

TEST(KyCAPILuaHandlerTest, EveryReadTagGivesItsOwnKind) {
  Recorder rec;
  auto handler = rec.Handler();
  NqArray<KyCRTVariant> args;
  // The static type of the value picks the variant's assignment operator and with it the tag,
  // hence the explicit casts below.
  auto add = [&](auto value) {
    KyCRTVariant v;
    v = value;
    args.addTail(std::move(v));
  };
  add(true);
  add(int{-2});
  // 2 to the power 40 does not fit 32 bits; likewise 4000000000 exceeds a signed 32-bit number and
  // 2 to the power 63 a signed 64-bit one, so a conversion through a narrower or signed type would
  // show.
  add(std::int64_t{1} << 40);
  add(4000000000u);
  add(1.5f);
  add(2.25);
  add(static_cast<signed char>(-7));
  add(static_cast<unsigned char>(200));
  add(static_cast<short>(-300));
  add(static_cast<unsigned short>(60000));
  add(std::uint64_t{1} << 63);
  // Sets the tag by hand and writes through the reference, to cover this signed byte tag as well;
  // -12 must arrive as an 8-bit integer like the -7 above.
  KyCRTVariant tag12(KyCRTVariant::eVT_SignedByte);
  static_cast<signed char&>(tag12) = -12;
  args.addTail(std::move(tag12));
  handler->Call(args);
  const std::vector<fe::Value> expected = {
      fe::Value(true),
      fe::Value(std::int32_t{-2}),
      fe::Value(std::int64_t{1} << 40),
      fe::Value(4000000000u),
      fe::Value(1.5f),
      fe::Value(2.25),
      fe::Value(std::int8_t{-7}),
      fe::Value(std::uint8_t{200}),
      fe::Value(std::int16_t{-300}),
      fe::Value(std::uint16_t{60000}),
      fe::Value(std::uint64_t{1} << 63),
      fe::Value(std::int8_t{-12}),
  };
  ASSERT_EQ(rec.seen.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(rec.seen[k], expected[k]) << "argument " << k;
}

TEST(KyCAPILuaHandlerTest, ResultsConvertByKindAndUnconvertibleOnesAreDropped) {
  Recorder rec;
  // Ten results of which eight survive: the single wide character and the type object have no
  // variant form and are left out, so every later result moves up. The text at index 3 here is at
  // index 2 afterwards. The first value, a null, is kept as an empty variant.
  rec.results = {fe::Value(),
                 fe::Value(true),
                 fe::Value(wchar_t(L'x')),
                 fe::Value(fe::String(L"abc\u00e4\u20ac\u0100")),
                 fe::Value(fe::Object::TypeOf().AsObject()),
                 fe::Value(std::int8_t{-5}),
                 fe::Value(std::int32_t{7}),
                 fe::Value(std::uint64_t{9}),
                 fe::Value(fe::Decimal(123456789012345678, 17)),
                 fe::Value(0.5f)};
  auto handler = rec.Handler();
  NqArray<KyCRTVariant> args;
  NqArray<KyCRTVariant> results = handler->Call(args);
  ASSERT_EQ(results.GetCount(), 8u);
  EXPECT_EQ(results[0].GetType(), KyCRTVariant::eVT_Empty);
  EXPECT_EQ(results[1].GetType(), KyCRTVariant::eVT_Bool);
  EXPECT_TRUE(static_cast<bool&>(results[1]));
  EXPECT_EQ(results[2].GetType(), KyCRTVariant::eVT_String);
  // Through the ANSI code page: the character it lacks comes back as '?'.
  EXPECT_EQ(static_cast<CString&>(results[2]), L"abc\u00e4\u20ac?");
  EXPECT_EQ(results[3].GetType(), KyCRTVariant::eVT_Char);
  EXPECT_EQ(static_cast<signed char&>(results[3]), -5);
  EXPECT_EQ(results[4].GetType(), KyCRTVariant::eVT_Int);
  EXPECT_EQ(static_cast<int&>(results[4]), 7);
  EXPECT_EQ(results[5].GetType(), KyCRTVariant::eVT_UInt64);
  EXPECT_EQ(results[6].GetType(), KyCRTVariant::eVT_Double);
  EXPECT_EQ(static_cast<double&>(results[6]), 1.23456789012345678) << "the nearest double";
  EXPECT_EQ(results[7].GetType(), KyCRTVariant::eVT_Float);
}

TEST(KyCAPILuaHandlerTest, ResultTextsEndAtTheirFirstZeroAndKeepWhatTheCodePageHas) {
  using namespace std::string_view_literals;
  // The views are built with sv so that zeros inside a text count towards its length; a plain
  // pointer would end at the first one and the rows with \0 would test nothing.
  const struct {
    std::wstring_view text;
    const wchar_t* expected;
  } cases[] = {
      {L"patient"sv, L"patient"},
      {L""sv, L""},
      {L"ab\0cd"sv, L"ab"},
      {L"\u00e4b\0c"sv, L"\u00e4b"},
      {L"\x7f"sv, L"\x7f"},
      {L"a\x80"sv, L"a?"},
      {L"a\u0100"sv, L"a?"},
      // Every length of a text inside the variant, and the first beyond it.
      {L"a"sv, L"a"},
      {L"ab"sv, L"ab"},
      {L"abc"sv, L"abc"},
      {L"abcd"sv, L"abcd"},
      {L"abcdefg"sv, L"abcdefg"},
      {L"abcdefgh"sv, L"abcdefgh"},
      {L"abcdefghijk"sv, L"abcdefghijk"},
      {L"abcdefghijkl"sv, L"abcdefghijkl"},
      {L"abcdefghij\0"sv, L"abcdefghij"},
      {L"\0"sv, L""},
      {L"a\u00e4b"sv, L"a\u00e4b"},
      {L"abcd\u0100fghijk"sv, L"abcd?fghijk"},
  };
  for (const auto& c : cases) {
    Recorder rec;
    rec.results = {fe::Value(fe::String(c.text))};
    NqArray<KyCRTVariant> args;
    NqArray<KyCRTVariant> results = rec.Handler()->Call(args);
    ASSERT_EQ(results.GetCount(), 1u);
    EXPECT_EQ(results[0].GetType(), KyCRTVariant::eVT_String);
    EXPECT_EQ(static_cast<CString&>(results[0]), c.expected) << static_cast<int>(c.text.size());
  }
}

// Argument texts may reuse the buffers of earlier calls' texts; a glue
// function that keeps one must never see it change.
TEST(KyCAPILuaHandlerTest, ArgumentTextsAreRightEveryCallAndKeptOnesNeverChange) {
  // Copies of the last call's texts, taken during the call because the argument strings may be
  // overwritten by the next one.
  std::vector<std::wstring> texts;
  fe::Value kept;
  bool keep = false;
  auto handler = fe::New<KyCAPILuaHandler>(
      fe::String(L"f"), fe::MakeDelegate<void(Sender, Args)>([&](Sender, Args a) {
        for (const fe::Value& p : a->Parameters())
          texts.push_back(p.Get<fe::String>().ToStdWString());
        // Keeps a reference to the argument text itself, which must stop its buffer from being
        // reused.
        if (keep)
          kept = a->Parameters()[0];
      }),
      fe::String());
  auto call = [&](std::initializer_list<const char*> arguments) {
    NqArray<KyCRTVariant> args;
    for (const char* text : arguments) {
      KyCRTVariant v;
      v = text;
      args.addTail(std::move(v));
    }
    texts.clear();
    handler->Call(args);
  };

  call({"patient", "tooth"});
  // A shorter and a longer text over the previous pair: "ab" must not show the rest of "patient".
  call({"ab", "longer than before"});
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"ab", L"longer than before"}));
  // One argument more than before, with an empty text between two others.
  call({"xyz", "", "third"});
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"xyz", L"", L"third"}));

  keep = true;
  call({"first"});
  keep = false;
  // Five characters like "first", so it would fit the same buffer exactly if the kept text did not
  // prevent that.
  call({"secnd"});
  call({"thrd"});
  EXPECT_EQ(texts, std::vector<std::wstring>{L"thrd"});
  EXPECT_EQ(kept.Get<fe::String>(), L"first");
}

TEST(KyCAPILuaHandlerTest, NoGlueOrNoResultsGiveAnEmptyArray) {
  // Without a glue function there is nothing to enter, so calls give an empty array and both entry
  // points are null.
  KyCAPILuaHandler none(fe::String(L"none"), nullptr, fe::String());
  auto args = Variants({KyCRTVariant::eVT_Bool});
  EXPECT_EQ(none.Call(args).GetCount(), 0u);
  EXPECT_EQ(none.GetLuaCallbackStdCallPointer(), nullptr);
  EXPECT_EQ(none.GetLuaCallbackCDeclPointer(), nullptr);
  Recorder rec;
  EXPECT_EQ(rec.Handler()->Call(args).GetCount(), 0u);
}

TEST(KyCAPILuaHandlerTest, EntryPointsAreMadeOnceAndCallTheHandler) {
  Recorder rec;
  rec.results = {fe::Value(true)};
  auto handler = rec.Handler();
  auto stdCall = handler->GetLuaCallbackStdCallPointer();
  auto cdecl = handler->GetLuaCallbackCDeclPointer();
  ASSERT_NE(stdCall, nullptr);
  ASSERT_NE(cdecl, nullptr);
  // The two calling conventions need two functions; asking for either again gives the same
  // pointer, not a further slot.
  EXPECT_NE(stdCall, cdecl);
  EXPECT_EQ(handler->GetLuaCallbackStdCallPointer(), stdCall);
  EXPECT_EQ(handler->GetLuaCallbackCDeclPointer(), cdecl);
  auto args = Variants({KyCRTVariant::eVT_Double});
  EXPECT_EQ(stdCall(args).GetCount(), 1u);
  EXPECT_EQ(cdecl(args).GetCount(), 1u);
  // The recorder replaces what it saw, so after two calls this is the one argument of the second.
  EXPECT_EQ(rec.seen.size(), 1u);
}

TEST(KyCAPILuaHandlerTest, AnExhaustedPoolGivesZeroAndALaterRequestSucceeds) {
  Recorder rec;
  auto handler = rec.Handler();
  std::vector<fe::Ref<KyCAPILuaHandler>> others;
  // Take every slot of the pool.
  for (;;) {
    auto h = rec.Handler();
    if (h->GetLuaCallbackStdCallPointer() == nullptr)
      break;
    // Keeping the reference keeps the slot taken; the handler that got none is released when the
    // loop ends.
    others.push_back(h);
  }
  // Nothing is remembered from this refusal: the same handler asks again below and succeeds.
  EXPECT_EQ(handler->GetLuaCallbackStdCallPointer(), nullptr);
  others.pop_back(); // frees one slot
  // The pop above dropped the last reference to one handler, whose slot now serves this one.
  auto pfn = handler->GetLuaCallbackStdCallPointer();
  ASSERT_NE(pfn, nullptr);
  auto args = Variants({});
  pfn(args);
  EXPECT_TRUE(rec.seen.empty());
}

// Runs every call on a thread of its own when asked, and counts.
struct CountingSync : fe::ISynchronizeInvoke {
  bool required = true;
  int invokes = 0;
  bool InvokeRequired() const override { return required; }
  void Invoke(const std::function<void()>& call) override {
    ++invokes;
    // An exception that leaves a thread's function ends the process, so it is carried over to the
    // calling thread and rethrown there. The join comes first, which makes the plain variable and
    // the references captured by the thread valid to use.
    std::exception_ptr failure;
    std::thread([&] {
      try {
        call();
      } catch (...) {
        failure = std::current_exception();
      }
    }).join();
    if (failure)
      std::rethrow_exception(failure);
  }
};

TEST(KyCAPILuaHandlerTest, TheGlueRunsThroughInvokeOnlyWhenRequired) {
  CountingSync own, fallback;
  auto args = Variants({KyCRTVariant::eVT_Bool});
  // The handler's own object, else the process-wide default; none: directly.
  struct Case {
    // Each row gives the two objects, what InvokeRequired answers, the expected number of calls
    // through each object and whether the glue should run on another thread. The handler's own
    // object wins over the default, and an object that requires nothing is not used for the call.
    fe::ISynchronizeInvoke* own;
    fe::ISynchronizeInvoke* fallback;
    bool required;
    int ownInvokes, fallbackInvokes;
    bool otherThread;
  } cases[] = {
      {&own, &fallback, true, 1, 0, true},
      {&own, &fallback, false, 0, 0, false},
      {nullptr, &fallback, true, 0, 1, true},
      {nullptr, nullptr, true, 0, 0, false},
  };
  for (const auto& c : cases) {
    own.invokes = fallback.invokes = 0;
    own.required = fallback.required = c.required;
    KyCAPILuaHandler::DefaultSynchronizeInvoke(c.fallback);
    // A new recorder and handler per row, so no registered object carries over to the next row.
    Recorder r;
    r.results = {fe::Value(fe::String(L"r"))};
    auto h = r.Handler();
    h->Register(c.own); // keeps the object even though no engine takes the handler
    auto results = h->Call(args);
    EXPECT_EQ(own.invokes, c.ownInvokes);
    EXPECT_EQ(fallback.invokes, c.fallbackInvokes);
    EXPECT_EQ(r.thread != std::this_thread::get_id(), c.otherThread);
    EXPECT_EQ(results.GetCount(), 1u) << "results convert on the engine's thread";
  }
  // The default outlives this test while fallback is a local variable, so the pointer must be
  // cleared before it dangles.
  KyCAPILuaHandler::DefaultSynchronizeInvoke(nullptr);
}

TEST(KyCAPILuaHandlerTest, FailuresReachTheCallerWithTheirTypeAndText) {
  CountingSync sync;
  for (bool throughInvoke : {false, true}) {
    SCOPED_TRACE(throughInvoke);
    // Captured by reference, so changing it later switches the same handler from the first failure
    // to the second.
    int kind = 0;
    auto glue = fe::MakeDelegate<void(Sender, Args)>([&](Sender, Args a) {
      // A result is already waiting when the failure comes; the caller gets the exception and not
      // this partial list.
      a->Results().push_back(fe::Value(fe::String(L"partial")));
      if (kind == 0)
        throw KyCLuaException(fe::String(L"script says no"));
      throw std::runtime_error("plain failure");
    });
    auto handler =
        fe::New<KyCAPILuaHandler>(throughInvoke ? &sync : nullptr, fe::String(L"f"), glue, fe::String());
    // Goes through the raw entry point, so the exception has to pass that layer as well as the
    // handler, with and without a thread change.
    auto pfn = handler->GetLuaCallbackStdCallPointer();
    auto args = Variants({KyCRTVariant::eVT_Bool});
    try {
      pfn(args);
      ADD_FAILURE() << "no failure";
    } catch (const KyCLuaException& e) {
      EXPECT_EQ(e.Message(), L"script says no");
    }
    kind = 1;
    try {
      pfn(args);
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "plain failure");
    }
  }
}

TEST(KyCAPILuaHandlerTest, RegistrationHooksRefuseWithoutAnEngine) {
  Recorder rec;
  auto handler = rec.Handler();
  EXPECT_FALSE(handler->Register());
  EXPECT_FALSE(handler->Register(nullptr));
  // A default-made handler has no name and no glue.
  KyCAPILuaHandler none;
  EXPECT_FALSE(none.Register(nullptr)) << "no glue function";
  // The static form reports refusal with an exception naming the function, where the member forms
  // return false.
  try {
    KyCAPILuaHandler::Register(fe::String(L"ns.f"), fe::MakeDelegate<void(Sender, Args)>([](Sender, Args) {}),
                               fe::String());
    ADD_FAILURE();
  } catch (const fe::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), L"Cannot register 'ns.f'");
  }
}

TEST(KyCAPILuaHandlerTest, TheGcHandlerIsSharedAndHasNoGlue) {
  auto& gc = KyCAPILuaHandler::LuaGcHandler();
  // Two requests give the same object, not an equal one.
  EXPECT_EQ(gc.get(), KyCAPILuaHandler::LuaGcHandler().get());
  EXPECT_EQ(gc->FunctionName(), L"__gc");
  EXPECT_EQ(gc->GetLuaCallbackCDeclPointer(), nullptr);
}

// The arguments of one call are written over those of the last call at the
// same depth: kinds change place, counts shrink, and a nested call of the
// glue (a script it runs calling again) has arguments and results of its own.
TEST(KyCAPILuaHandlerTest, ReusedArgumentsFollowEachCallsKindsCountAndNesting) {
  // Declared before the glue, which captures it by reference to call itself; a captured copy would
  // be empty at that point and later a reference cycle.
  fe::Ref<KyCAPILuaHandler> handler;
  std::vector<std::vector<fe::Value>> seen;
  handler = fe::New<KyCAPILuaHandler>(
      fe::String(L"f"), fe::MakeDelegate<void(Sender, Args)>([&](Sender, Args a) {
        const auto p = a->Parameters();
        EXPECT_FALSE(a->HasResults());
        // Only the text "nest" causes an inner call, and that one passes 2.5, so the nesting stops
        // after one level.
        if (p.size() == 1 && p[0].Is<fe::String>() && p[0].Get<fe::String>() == L"nest") {
          NqArray<KyCRTVariant> inner = OneNumber(2.5);
          NqArray<KyCRTVariant> innerResults = handler->Call(inner);
          // Counts the inner call's own results: its glue added one, and the outer list was still
          // empty at that time.
          EXPECT_EQ(innerResults.GetCount(), 1u);
          // The outer call's own argument is untouched by the inner one.
          EXPECT_EQ(a->Parameters()[0], fe::Value(fe::String(L"nest")));
        }
        // Runs after the inner call has returned, so the inner arguments are recorded before the
        // outer ones.
        seen.emplace_back(p.begin(), p.end());
        // Gives one result even for a call without arguments, so each call can be checked for
        // exactly one.
        a->Results().push_back(p.empty() ? fe::Value() : p[0]);
      }),
      fe::String());
  // Turns values into engine variants and calls the handler. Whatever is neither a double nor a
  // bool is read as a text, so the rows must stick to these three kinds.
  auto call = [&](std::initializer_list<fe::Value> values) {
    NqArray<KyCRTVariant> args;
    for (const fe::Value& value : values) {
      KyCRTVariant v;
      if (value.Is<double>())
        v = value.Get<double>();
      else if (value.Is<bool>())
        v = value.Get<bool>();
      else
        v = CString(value.Get<fe::String>().Data());
      args.addTail(std::move(v));
    }
    seen.clear();
    return handler->Call(args);
  };
  const fe::Value text(fe::String(L"tooth")), number(7.0), flag(true);
  // Neighbouring rows differ in count or order: index 0 goes from number to text to flag, then the
  // list is empty, then grows to four. A leftover value or kind from the row before would show in
  // seen.
  const struct {
    std::initializer_list<fe::Value> arguments;
  } cases[] = {
      {{number, text, flag}}, {{text, number}}, {{flag}}, {{}}, {{number, number, text, text}}, {{text}},
  };
  for (const auto& c : cases) {
    NqArray<KyCRTVariant> results = call(c.arguments);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::vector<fe::Value>(c.arguments)) << c.arguments.size();
    EXPECT_EQ(results.GetCount(), 1u);
  }
  NqArray<KyCRTVariant> results = call({fe::Value(fe::String(L"nest"))});
  // Two entries for one call from here, the inner first.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::vector<fe::Value>{fe::Value(2.5)});
  EXPECT_EQ(seen[1], std::vector<fe::Value>{fe::Value(fe::String(L"nest"))});
  ASSERT_EQ(results.GetCount(), 1u);
  EXPECT_EQ(static_cast<CString&>(results[0]), L"nest");
}

// Calls nested deeper than the event arguments a thread keeps: each depth
// still has arguments and results of its own, and the deepest ones are
// released with their calls.
TEST(KyCAPILuaHandlerTest, DeeplyNestedCallsEachKeepTheirOwnArguments) {
  fe::Ref<KyCAPILuaHandler> handler;
  // Weak references, so that the list does not itself keep the objects alive.
  std::vector<fe::WeakRef<KyCAPILuaEventArgs>> deepest;
  handler = fe::New<KyCAPILuaHandler>(
      fe::String(L"f"), fe::MakeDelegate<void(Sender, Args)>([&](Sender, Args a) {
        const double n = a->Parameters()[0].Get<double>();
        double inner = 0;
        // Starting at 12 this makes thirteen calls, one inside the other, down to 0.
        if (n > 0) {
          NqArray<KyCRTVariant> args = OneNumber(n - 1);
          NqArray<KyCRTVariant> results = handler->Call(args);
          inner = static_cast<double&>(results[0]);
        } else {
          deepest.emplace_back(a);
        }
        // Checked after the inner calls are done, when an object shared between depths would
        // already hold another number.
        EXPECT_EQ(a->Parameters()[0], fe::Value(n)) << "changed by the calls inside it";
        // Each depth adds its number to the inner sum: 0, then 1 + 0, then 2 + 1, up to 12 + 66 =
        // 78.
        a->Results().push_back(fe::Value(n + inner));
      }),
      fe::String());
  // The second round shows that argument objects used before start again without old results.
  for (int i = 0; i < 2; ++i) {
    NqArray<KyCRTVariant> args = OneNumber(12.0);
    NqArray<KyCRTVariant> results = handler->Call(args);
    ASSERT_EQ(results.GetCount(), 1u);
    EXPECT_EQ(static_cast<double&>(results[0]), 78.0); // 12 + 11 + ... + 0
  }
  // One entry per round, from the call whose number is 0.
  ASSERT_EQ(deepest.size(), 2u);
  EXPECT_TRUE(deepest[0].expired() && deepest[1].expired()) << "a call past the kept depths keeps its object";
}

TEST(KyCAPILuaHandlerTest, AGlueThatKeepsItsArgumentsSeesThemUnchangedLater) {
  fe::Ref<KyCAPILuaEventArgs> kept;
  auto handler =
      fe::New<KyCAPILuaHandler>(fe::String(L"f"), fe::MakeDelegate<void(Sender, Args)>([&](Sender, Args a) {
                                  // Holds on to the object of the first call and ignores later
                                  // ones.
                                  if (!kept)
                                    kept = a;
                                }),
                                fe::String());
  NqArray<KyCRTVariant> first;
  KyCRTVariant v;
  v = 1;
  first.addTail(std::move(v));
  handler->Call(first);
  NqArray<KyCRTVariant> second;
  // Passes no arguments; if the kept object were filled again, its one parameter would be gone.
  handler->Call(second);
  ASSERT_EQ(kept->Parameters().size(), 1u);
  EXPECT_EQ(kept->Parameters()[0], fe::Value(std::int32_t{1}));
}

} // namespace
