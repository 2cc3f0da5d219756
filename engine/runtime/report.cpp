/*
 * Gathers a run's record in one process-wide report and turns it into JSON. Events and notes are
 * stamped with the engine's frame as they are added, while error lines are fetched from the log
 * when the JSON is built.
 */
#include "engine/runtime/report.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/base/log.h"

namespace glow {

RunReport& Report() {
  static RunReport r;
  return r;
}

namespace {
// Without a current engine the stamp is 0, so entries can still be recorded then.
int64_t Frame() { return Engine::current() ? Engine::current()->time().frameCount : 0; }
double GameTime() { return Engine::current() ? Engine::current()->time().time : 0; }
}  // namespace

void ReportEvent(const std::string& name, const std::string& payload) {
  auto& r = Report();
  // Once 200000 events are held, later ones are dropped silently and the earliest stay. Notes have
  // no such cap.
  if (r.events.size() < 200000) r.events.push_back({Frame(), GameTime(), name, payload});
}

void ReportNote(const std::string& kind, const std::string& text) { Report().notes.push_back({Frame(), kind, text}); }

nlohmann::json RunReport::ToJson() const {
  nlohmann::json j;
  // Created up front so that an empty list is written as [] and the key is still there.
  j["sceneLoads"] = nlohmann::json::array();
  for (auto& s : sceneLoads) {
    nlohmann::json e = {{"frame", s.frame}, {"scene", s.name}, {"ok", s.ok}};
    if (!s.error.empty()) e["error"] = s.error;
    j["sceneLoads"].push_back(e);
  }
  j["events"] = nlohmann::json::array();
  for (auto& e : events)
    j["events"].push_back({{"frame", e.frame}, {"time", e.time}, {"name", e.name}, {"payload", e.payload}});
  j["notes"] = nlohmann::json::array();
  for (auto& n : notes) j["notes"].push_back({{"frame", n.frame}, {"kind", n.kind}, {"text", n.text}});
  j["errors"] = nlohmann::json::array();
  for (auto& e : ErrorLines()) j["errors"].push_back({{"frame", e.frame}, {"text", e.text}});
  return j;
}

}  // namespace glow
