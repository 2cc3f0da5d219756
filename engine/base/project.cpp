/*
 * Holds the project-wide settings and reads them from a JSON file. Project returns the one shared
 * instance, which has its defaults until Load succeeds. Layer names become indices by their place
 * in the list, and those indices select rows and bits in the collision masks.
 */
#include "engine/base/project.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace glow {

// All bits set: every layer collides with every other until told otherwise.
ProjectSettings::ProjectSettings() { collides.fill(0xffffffffu); }

ProjectSettings& Project() {
  static ProjectSettings settings;
  return settings;
}

namespace {
int IndexOf(const std::vector<std::string>& list, std::string_view s) {
  auto it = std::find(list.begin(), list.end(), s);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

int ProjectSettings::LayerIndex(std::string_view layer) const { return IndexOf(layers, layer); }
int ProjectSettings::SortingLayerIndex(std::string_view layer) const { return IndexOf(sortingLayers, layer); }
bool ProjectSettings::HasTag(std::string_view tag) const { return IndexOf(tags, tag) >= 0; }

bool ProjectSettings::LayersCollide(int a, int b) const {
  // Indices out of range, including the -1 of an unknown name, collide with nothing.
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return (collides[a] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
  // Both rows are written so that the answer does not depend on the order of a and b.
  auto set = [collide](uint32_t& bits, int bit) { bits = collide ? bits | (1u << bit) : bits & ~(1u << bit); };
  set(collides[a], b);
  set(collides[b], a);
}

std::optional<std::string> ProjectSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot open " + path;
  // With exceptions off, bad syntax comes back as a discarded value, checked next.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return path + ": not a JSON object";
  // Values go into a fresh copy that replaces *this only at the end. A failed load thus changes
  // nothing, and keys missing from the file fall back to the defaults, not to what was loaded
  // before.
  ProjectSettings s;
  try {
    s.name = j.value("name", s.name);
    if (j.contains("tags")) {
      // "Untagged" stays first whatever the file lists, and repeated tags are dropped.
      s.tags = {"Untagged"};
      for (auto& t : j["tags"]) if (!s.HasTag(t.get<std::string>())) s.tags.push_back(t.get<std::string>());
    }
    if (j.contains("layers")) s.layers = j["layers"].get<std::vector<std::string>>();
    if (s.layers.empty() || s.layers.size() > kMaxLayers) return path + ": between 1 and 32 layers, please";
    if (j.contains("sortingLayers")) s.sortingLayers = j["sortingLayers"].get<std::vector<std::string>>();
    // This must come after "layers", because the ignored pairs are looked up by name in that list.
    if (auto p = j.find("physics"); p != j.end()) {
      s.fixedDeltaTime = p->value("step", s.fixedDeltaTime);
      if (p->contains("gravity")) {
        auto g = (*p)["gravity"].get<std::vector<float>>();
        if (g.size() != 2) return path + ": physics.gravity is [x, y]";
        s.gravity = {g[0], g[1]};
      }
      // Pairs that do not collide; every other pair does.
      for (auto& pair : p->value("ignore", nlohmann::json::array())) {
        auto names = pair.get<std::vector<std::string>>();
        if (names.size() != 2) return path + ": physics.ignore holds pairs of layer names";
        int a = s.LayerIndex(names[0]), b = s.LayerIndex(names[1]);
        if (a < 0 || b < 0) return path + ": physics.ignore names an unknown layer";
        s.SetLayersCollide(a, b, false);
      }
    }
    // The negated test would refuse NaN too. Steps of 0.0001 s or less also fail.
    if (!(s.fixedDeltaTime > 0.0001f && s.fixedDeltaTime < 1.0f)) return path + ": physics.step must be in (0, 1) s";
    s.targetFrameRate = j.value("targetFrameRate", s.targetFrameRate);
    if (j.contains("referenceResolution")) {
      auto r = j["referenceResolution"].get<std::vector<float>>();
      // Two numbers that are not both above 0, or a list of another size, leave the default
      // without an error.
      if (r.size() == 2 && r[0] > 0 && r[1] > 0) s.referenceResolution = {r[0], r[1]};
    }
  } catch (const nlohmann::json::exception& e) {
    // Values of the wrong type, such as a text where a number belongs, end up here.
    return path + ": " + e.what();
  }
  *this = s;
  return std::nullopt;
}

}  // namespace glow
