#pragma once
// What happened in a run, for headless runs and scene tests: scene loads, the events the
// game dispatched (by name, with frame numbers), files it saved, and the log's error lines.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace glow {

struct RunReport {
  struct SceneLoad { int64_t frame; std::string name; bool ok; std::string error; };
  struct Event { int64_t frame; double time; std::string name; std::string payload; };
  struct Note { int64_t frame; std::string kind; std::string text; };

  std::vector<SceneLoad> sceneLoads;
  std::vector<Event> events;
  std::vector<Note> notes;  // saves, quits, anything a subsystem wants on record

  void Clear() { *this = RunReport{}; }
  nlohmann::json ToJson() const;
};

// The report of the running process; the game adds its events and saves to it.
RunReport& Report();
void ReportEvent(const std::string& name, const std::string& payload);
void ReportNote(const std::string& kind, const std::string& text);

}  // namespace glow
