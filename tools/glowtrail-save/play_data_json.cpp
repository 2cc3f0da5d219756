#include "tools/glowtrail-save/play_data_json.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

#include "game/core/save_fields.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads one JSON value into a field of the records, with the path to it for messages.
class Reader {
 public:
  bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return Fail("is not true or false");
    out = j.get<bool>();
    return true;
  }
  bool Read(const Json& j, int32_t& out) {
    if (!j.is_number_integer()) return Fail("is not a whole number");
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t{INT32_MAX}
                               : j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX) {
      return Fail("does not fit a 32-bit number");
    }
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
  }
  bool Read(const Json& j, float& out) {
    if (j.is_number()) {
      out = static_cast<float>(j.get<double>());
      return true;
    }
    if (j == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (j == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (j == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return Fail("is not a number");
    return true;
  }
  bool Read(const Json& j, std::optional<std::string>& out) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!j.is_string()) return Fail("is not a string or null");
    out = j.get<std::string>();
    return true;
  }
  template <class T>
  bool Read(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    out = std::make_shared<T>();
    return Read(j, *out);
  }
  template <class V>
  bool Read(const Json& j, RecordMap<V>& out) {
    if (!j.is_object()) return Fail("is not an object of names");
    out = RecordMap<V>();
    for (const auto& [key, item] : j.items()) {
      V value{};
      path_.push_back(key);
      bool ok = Read(item, value);
      path_.pop_back();
      if (!ok) return false;
      out.Set(key, std::move(value));
    }
    return true;
  }
  bool Read(const Json& j, LevelData& out) { return Record(j, out, save_fields::kLevelDataFields); }
  bool Read(const Json& j, OverworldData& out) { return Record(j, out, save_fields::kOverworldDataFields); }
  bool Read(const Json& j, PlayData& out) { return Record(j, out, save_fields::kPlayDataFields); }

  const std::string& error() const { return error_; }

 private:
  template <class T, class Fields>
  bool Record(const Json& j, T& out, const Fields& fields) {
    if (!j.is_object()) return Fail("is not an object");
    for (const auto& [name, item] : j.items()) {
      bool known = std::apply([&](const auto&... f) { return ((f.name == name) || ...); }, fields);
      if (!known) {
        path_.push_back(name);
        return Fail("is not a field of the record");
      }
    }
    auto one = [&](const auto& field) {
      auto found = j.find(std::string(field.name));
      if (found == j.end()) return true;
      path_.push_back(std::string(field.name));
      bool ok = Read(*found, out.*field.member);
      path_.pop_back();
      return ok;
    };
    return std::apply([&](const auto&... f) { return (one(f) && ...); }, fields);
  }

  bool Fail(const std::string& what) {
    std::string where;
    for (const std::string& step : path_) where += (where.empty() ? "" : ".") + step;
    error_ = (where.empty() ? std::string("the record") : where) + " " + what;
    return false;
  }

  std::vector<std::string> path_;
  std::string error_;
};

}  // namespace

bool PlayDataFromJson(const Json& json, PlayData& out, std::string& error) {
  Reader reader;
  PlayData data;
  if (!reader.Read(json, data)) {
    error = reader.error();
    return false;
  }
  out = std::move(data);
  return true;
}
