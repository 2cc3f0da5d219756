/*
 * Sets up spdlog's default logger and keeps error lines in memory. A basic logger is installed
 * while static objects are built, and InitLog or InitSilentLog later replaces it as a whole. All
 * the memory sinks write to one shared store, so lines kept before the switch survive it.
 */
#include "engine/base/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace glow {
namespace {

struct ErrorStore {
  std::vector<LoggedError> lines;
  int64_t frame = 0;
};
// A static inside a function is built on first use, so errors logged during static initialization
// find it ready.
ErrorStore& store() {
  static ErrorStore s;
  return s;
}

// Keeps error lines; a cap stops a runaway loop from eating memory.
class KeepErrorsSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level < spdlog::level::err) return;
    auto& s = store();
    // Once 10000 lines are held, new ones are dropped until ClearErrorLines, so the earliest
    // errors are the ones that stay.
    if (s.lines.size() < 10000) s.lines.push_back({s.frame, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

void Install(std::vector<spdlog::sink_ptr> sinks) {
  auto logger = std::make_shared<spdlog::logger>("glowtrail", sinks.begin(), sinks.end());
  logger->set_pattern("[%H:%M:%S.%e] %^%l%$: %v");
  logger->set_level(spdlog::level::info);
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

// Every program linking the engine keeps error lines, tests included.
const bool kInstalled = [] {
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  Install({console, std::make_shared<KeepErrorsSink>()});
  return true;
}();

}  // namespace

void InitLog(const std::string& folder, bool quietConsole) {
  (void)kInstalled;
  std::vector<spdlog::sink_ptr> sinks;
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  // Only the console gets quieter; the file still receives info lines.
  if (quietConsole) console->set_level(spdlog::level::warn);
  sinks.push_back(console);
  sinks.push_back(std::make_shared<KeepErrorsSink>());
  if (!folder.empty()) {
    try {
      // The final true empties the file left by an earlier run.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(folder + "/glowtrail.log", true));
    } catch (const spdlog::spdlog_ex& e) {
      // The new logger is not installed yet, so this goes straight to stderr. Logging carries on
      // without the file.
      fprintf(stderr, "glowtrail: cannot write the log file in %s: %s\n", folder.c_str(), e.what());
    }
  }
  Install(sinks);
}

void InitSilentLog() { Install({std::make_shared<KeepErrorsSink>()}); }

const std::vector<LoggedError>& ErrorLines() { return store().lines; }
void ClearErrorLines() { store().lines.clear(); }
void SetLogFrame(int64_t frame) { store().frame = frame; }

}  // namespace glow
