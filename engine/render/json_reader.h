#pragma once
// Reading asset files (art, materials) with the same readers scene files use for colours,
// points and numbers. Keeps the first problem, prefixed with where it was found.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace glow {

class JsonReader : public LoadContext {
 public:
  std::string error;
  std::string where;  // "layer 2: " and the like

  bool ok() const { return error.empty(); }
  void Error(const std::string& message) override {
    if (error.empty()) error = where + message;
  }
  void Resolve(const nlohmann::json&, std::function<std::string(SceneObject*)>) override {
    Error("references to objects are not allowed here");
  }
  bool PrefabExists(const std::string&) override { return false; }

  // Reads obj[key] into out when present.
  template <class T>
  void Get(const nlohmann::json& obj, const std::string& key, T& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    Read(key, *it, out);
  }
  template <class T>
  void Read(const std::string& label, const nlohmann::json& value, T& out) {
    std::string saved = where;
    where += "\"" + label + "\": ";
    FieldTraits<T>::Read(out, value, *this);
    where = saved;
  }
  void Floats(const std::string& label, const nlohmann::json& value, float* out, int count, const char* shape) {
    std::string saved = where;
    where += "\"" + label + "\": ";
    detail::ReadFloats(value, out, count, count, *this, shape);
    where = saved;
  }
  void Check(bool condition, const std::string& message) {
    if (!condition) Error(message);
  }
  // Unknown keys are errors: a misspelt one would otherwise be ignored without a word.
  void OnlyKeys(const nlohmann::json& obj, const std::vector<std::string>& known) {
    for (auto& [key, value] : obj.items())
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        std::string list;
        for (auto& k : known) list += (list.empty() ? "" : ", ") + k;
        Error("unknown key \"" + key + "\" (known here: " + list + ")");
      }
  }
};

}  // namespace glow
