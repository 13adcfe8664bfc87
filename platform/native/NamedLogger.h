#pragma once

#include "native/CString.h"

#include <memory>

namespace spdlog {
class logger;
}

// A logger of the platform, found by name. Behind it are spdlog's named
// loggers, so a host configures them as on any program of this platform: a
// logger it registered with spdlog under that name (UTF-8) is the one used;
// otherwise one is made on the first Get and registered, writing to the sinks
// of spdlog's default logger at the level, pattern and flush level set for
// spdlog as a whole. Texts are written as UTF-8, word for word (braces carry
// no meaning). Any thread may call.
class NamedLogger {
public:
  static NamedLogger Get(const CString& sName);

  // Writes the text at information level.
  void Info(const CString& sText) const;

private:
  explicit NamedLogger(std::shared_ptr<spdlog::logger> pLogger);

  std::shared_ptr<spdlog::logger> m_pLogger;
};
