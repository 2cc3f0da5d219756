#include "game/services/local_profile.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "game/core/save_file.h"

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
  return found != achievements.end() && found->second >= 100;
}

LocalProfile LocalProfile::Load(const std::string& folder) {
  const std::string file = folder + PROFILE_PATH;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::vector<uint8_t> bytes;
  std::string error;
  if (ReadWholeFile(file, bytes, error)) {
    nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) error = "it is not valid JSON";
    else if (std::optional<LocalProfile> profile = FromJson(j, error)) return *profile;
  }
  std::string keepError;
  std::string aside = KeepAside(file, "corrupt", false, keepError);
  spdlog::error("The games profile {} cannot be read ({}); {}; starting from a new profile", file, error,
                aside.empty() ? keepError : "it was kept as " + aside);
  return {};
}

bool LocalProfile::Save(const std::string& folder) const {
  const std::string file = folder + PROFILE_PATH;
  nlohmann::json j = {{"signedIn", signedIn}, {"achievements", achievements}, {"bestScores", bestScores}};
  const std::string text = j.dump(2) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (WriteFileAtomically(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error)) return true;
  spdlog::error("The games profile could not be saved to {}: {}", file, error);
  return false;
}
