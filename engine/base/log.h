#pragma once
// The game's log: spdlog to stderr and, when a folder is given, to glowtrail.log there.
// Error lines are also kept in memory for run reports and tests.
#include <cstdint>
#include <string>
#include <vector>

namespace glow {

struct LoggedError {
  int64_t frame;
  std::string text;
};

void InitLog(const std::string& folder, bool quietConsole = false);
// Keeps error lines but writes nothing, for tools that report those lines themselves.
void InitSilentLog();
const std::vector<LoggedError>& ErrorLines();
void ClearErrorLines();
// Frame numbers stamped on kept error lines.
void SetLogFrame(int64_t frame);

}  // namespace glow
