#include "native/NamedLogger.h"

#include "native/Utf8Text.h"

#include <spdlog/spdlog.h>

#include <mutex>

NamedLogger::NamedLogger(std::shared_ptr<spdlog::logger> pLogger) : m_pLogger(std::move(pLogger)) {}

NamedLogger NamedLogger::Get(const CString& sName) {
  const std::string name = ToUtf8(sName.GetString());
  if (auto pLogger = spdlog::get(name)) {
    return NamedLogger(std::move(pLogger));
  }
  // Two first uses of one name must not both make it.
  static std::mutex creation;
  std::lock_guard lock(creation);
  if (auto pLogger = spdlog::get(name)) {
    return NamedLogger(std::move(pLogger));
  }
  const auto& sinks = spdlog::default_logger()->sinks();
  auto pLogger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
  try {
    spdlog::initialize_logger(pLogger);
  } catch (const spdlog::spdlog_ex&) {
    // The host registered the name meanwhile: its logger wins.
    if (auto pRegistered = spdlog::get(name)) {
      return NamedLogger(std::move(pRegistered));
    }
    throw;
  }
  return NamedLogger(std::move(pLogger));
}

void NamedLogger::Info(const CString& sText) const {
  const std::string text = ToUtf8(sText.GetString());
  m_pLogger->log(spdlog::level::info, spdlog::string_view_t(text.data(), text.size()));
}
