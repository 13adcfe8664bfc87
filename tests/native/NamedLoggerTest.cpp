/*
 * Checks that NamedLogger finds or creates spdlog loggers by name and passes texts on unchanged as
 * UTF-8, and that ToUtf8 replaces invalid characters. The fixture installs a default logger whose
 * sink collects lines in memory; loggers made on demand write to that sink, so the tests read
 * their output there. The spdlog registry and level are global, which is why they are reset before
 * and after each test.
 */
#include "native/NamedLogger.h"
#include "native/Utf8Text.h"

#include <gmock/gmock.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Keeps the logger name and the message of every line, unformatted.
class LineSink : public spdlog::sinks::base_sink<std::mutex> {
public:
  struct Line {
    std::string sLogger;
    spdlog::level::level_enum eLevel;
    std::string sText;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> aLines;

protected:
  // Copies name and text into strings, because log_msg only refers to memory that belongs to the
  // caller. The base class holds its mutex during this call.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    aLines.push_back({std::string(msg.logger_name.data(), msg.logger_name.size()), msg.level,
                      std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

// Every test starts from an empty registry at the default level.
class NamedLoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to come first: drop_all also removes the default logger, so one installed earlier would
    // be lost.
    Forget();
    m_pSink = std::make_shared<LineSink>();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("", m_pSink));
  }
  void TearDown() override { Forget(); }
  static void Forget() {
    spdlog::drop_all();
    // Undoes the warn level that one of the tests sets, which would otherwise silence the tests
    // after it.
    spdlog::set_level(spdlog::level::info);
  }
  std::shared_ptr<LineSink> m_pSink;
};

} // namespace

TEST_F(NamedLoggerTest, LoggerIsMadeOnDemandWithTheDefaultSinksAndWritesUtf8AtInformationLevel) {
  ASSERT_EQ(spdlog::get("Zahnwerk Ä"), nullptr);
  NamedLogger::Get(L"Zahnwerk Ä").Info(L"Application Startup. Culture: de-DE; Größe € \U0001F9B7");

  ASSERT_NE(spdlog::get("Zahnwerk \xC3\x84"), nullptr) << "registered under its UTF-8 name";
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and \x9Fe would not fit in a char.
  EXPECT_THAT(m_pSink->aLines,
              ElementsAre(LineSink::Line{"Zahnwerk \xC3\x84", spdlog::level::info,
                                         "Application Startup. Culture: de-DE; Gr\xC3\xB6\xC3\x9F"
                                         "e \xE2\x82\xAC \xF0\x9F\xA6\xB7"}));
}

TEST_F(NamedLoggerTest, TextsAreWrittenWordForWord) {
  // Braces and %s would be read as placeholders if the text were used as a format string, so it
  // has to arrive as plain data.
  NamedLogger::Get(L"P").Info(L"Region {3} {} {:d} %s");
  // An empty text still produces a line.
  NamedLogger::Get(L"P").Info(L"");
  EXPECT_THAT(m_pSink->aLines, ElementsAre(LineSink::Line{"P", spdlog::level::info, "Region {3} {} {:d} %s"},
                                           LineSink::Line{"P", spdlog::level::info, ""}));
}

TEST_F(NamedLoggerTest, LoggerTheHostRegisteredIsUsedAndLoggersKeepTheirNames) {
  auto pHostSink = std::make_shared<LineSink>();
  spdlog::register_logger(std::make_shared<spdlog::logger>("Host", pHostSink));

  NamedLogger::Get(L"Host").Info(L"to the host");
  NamedLogger::Get(L"Other").Info(L"to the default sinks");
  // The second request must find the logger made by the first, since spdlog refuses to register a
  // name twice.
  NamedLogger::Get(L"Other").Info(L"again");

  EXPECT_THAT(pHostSink->aLines, ElementsAre(LineSink::Line{"Host", spdlog::level::info, "to the host"}));
  ASSERT_EQ(m_pSink->aLines.size(), 2u);
  EXPECT_EQ(m_pSink->aLines[1].sLogger, "Other");
}

TEST_F(NamedLoggerTest, GlobalLevelAboveInformationSilencesNewLoggers) {
  // Set before the logger exists, so this shows that a logger made on demand takes over the global
  // level.
  spdlog::set_level(spdlog::level::warn);
  NamedLogger::Get(L"Quiet").Info(L"dropped");
  EXPECT_THAT(m_pSink->aLines, IsEmpty());
}

TEST(Utf8TextTest, EncodesEveryCharacterAndReplacesWhatIsNone) {
  struct Case {
    std::wstring text;
    std::string utf8;
  };
  // Bytes EF BF BD encode U+FFFD, which replaces whatever is not a character. A lone surrogate
  // costs only itself: the "x" after 0xDC00 is kept.
  const Case cases[] = {
      {L"", ""},
      {L"abc", "abc"},
      {L"\u00E9", "\xC3\xA9"},
      {L"\u20AC", "\xE2\x82\xAC"},
      {L"\uFFFD", "\xEF\xBF\xBD"},
      {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
      {std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"}, // lone surrogate
      {std::wstring(1, static_cast<wchar_t>(0xDC00)) + L"x", "\xEF\xBF\xBDx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.text), c.utf8) << "length " << c.text.size();
  }
  // Only a 32-bit wchar_t can hold 0x110000, one past the last code point 0x10FFFF, or U+1F9B7 in
  // a single element.
  if constexpr (sizeof(wchar_t) == 4) {
    EXPECT_EQ(ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(L"\U0001F9B7"), "\xF0\x9F\xA6\xB7");
  }
}
