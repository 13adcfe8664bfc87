#pragma once

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Collects what the named loggers write, as "<logger>: <text>" at
// information level; other levels are marked with theirs. Install() forgets
// the loggers made so far and makes it the sink of spdlog's default logger,
// whose sinks every logger made on demand takes.
class LogLineSink : public spdlog::sinks::base_sink<std::mutex> {
public:
  static std::shared_ptr<LogLineSink> Install() {
    auto pSink = std::make_shared<LogLineSink>();
    spdlog::drop_all();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("", pSink));
    return pSink;
  }

  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return m_aLines;
  }

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string line(msg.logger_name.data(), msg.logger_name.size());
    if (msg.level != spdlog::level::info)
      line += " [" + std::string(spdlog::level::to_string_view(msg.level).data()) + "]";
    line += ": ";
    line.append(msg.payload.data(), msg.payload.size());
    m_aLines.push_back(std::move(line));
  }
  void flush_() override {}

private:
  std::vector<std::string> m_aLines;
};
