/*
 * Reads and writes the local profile as JSON. Load passes the file's bytes through the parser and
 * then FromJson, and takes over the result only when every check has passed; otherwise the caller
 * gets a default profile. Save writes the same three members that FromJson demands.
 */
#include "game/services/local_profile.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <vector>

namespace {

// Every member must be there with its kind: a profile half understood is not trusted.
std::optional<LocalProfile> FromJson(const nlohmann::json& j, std::string& error) {
  auto has = [&](const char* key, nlohmann::json::value_t kind) {
    auto found = j.find(key);
    if (found != j.end() && found->type() == kind) return true;
    error = std::string("\"") + key + "\" is missing or of the wrong kind";
    return false;
  };
  using Kind = nlohmann::json::value_t;
  if (!j.is_object()) {
    error = "it is not a JSON object";
    return std::nullopt;
  }
  // The chain stops at the first failure, so the error names that member. It also guarantees that
  // the keys exist: [] on a const JSON value must not be given a missing one.
  if (!has("signedIn", Kind::boolean) || !has("achievements", Kind::object) ||
      !has("bestScores", Kind::object)) {
    return std::nullopt;
  }
  LocalProfile profile;
  profile.signedIn = j["signedIn"].get<bool>();
  for (const auto& [id, progress] : j["achievements"].items()) {
    if (!progress.is_number()) {
      error = "the progress of " + id + " is no number";
      return std::nullopt;
    }
    profile.achievements[id] = progress.get<double>();
  }
  for (const auto& [id, score] : j["bestScores"].items()) {
    // A score written as 1200 is accepted, but 1200.0 parses as a floating-point number and
    // rejects the whole profile.
    if (!score.is_number_integer()) {
      error = "the best score of " + id + " is no whole number";
      return std::nullopt;
    }
    profile.bestScores[id] = score.get<int64_t>();
  }
  return profile;
}

}  // namespace

bool LocalProfile::Unlocked(const std::string& achievementId) const {
  auto found = achievements.find(achievementId);
  // An achievement without an entry counts as locked, and so does one at 99.9.
  return found != achievements.end() && found->second >= 100;
}

LocalProfile LocalProfile::Load(const std::string& folder, FileFound* found) {
  LocalProfile profile;
  FileFound outcome = LoadPlayerFile(folder + PROFILE_PATH, "The games profile", [&](std::span<const uint8_t> bytes) {
    // The last argument turns exceptions off; broken text yields a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) return std::string("it is not valid JSON");
    std::string error;
    std::optional<LocalProfile> read = FromJson(j, error);
    if (read) profile = std::move(*read);
    return error;
  });
  if (found) *found = outcome;
  return profile;
}

bool LocalProfile::Save(const std::string& folder, bool leftAlone) const {
  // A key renamed here must be renamed in FromJson too, or the next load refuses the file. Empty
  // maps are written as empty objects, which pass its check.
  nlohmann::json j = {{"signedIn", signedIn}, {"achievements", achievements}, {"bestScores", bestScores}};
  const std::string text = j.dump(2) + "\n";
  return SavePlayerFile(folder + PROFILE_PATH, "The games profile", leftAlone,
                        std::vector<uint8_t>(text.begin(), text.end()));
}
