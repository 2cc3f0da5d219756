/*
 * Builds save and social data records from parsed JSON in two passes. Index first notes where each
 * "$id" stands; Read then fills the record, its overload picked by the C++ type of the field.
 * Record walks a table of field names and member pointers and calls Read for each, while shared
 * pointers with an id go through Shared, which hands out one object per id. The path of names is
 * kept along the way for messages, and the first failure stops the reading.
 */
#include "tools/glowtrail-save/play_data_json.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <typeindex>

#include "game/core/save_fields.h"
#include "game/services/social_data_fields.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads one JSON value into a field of the records, with the path to it for messages. A
// record shown under several names carries {"$id": N} where it is printed and {"$ref": N}
// everywhere else; they become one shared record again, in whatever order they come.
class Reader {
 public:
  // Finds every record with an id in the document before anything is read.
  bool Index(const Json& j) {
    if (j.is_array()) {
      for (const Json& item : j) {
        if (!Index(item)) return false;
      }
      return true;
    }
    if (!j.is_object()) return true;
    // Ids are collected at any depth before reading begins, because a $ref may come earlier in the
    // document than the record it names.
    if (auto id = j.find("$id"); id != j.end()) {
      if (!id->is_number_integer()) return Fail("has a \"$id\" that is not a whole number");
      if (!ids_.emplace(id->get<int64_t>(), &j).second) {
        return Fail("has \"$id\" " + id->dump() + " on two records");
      }
    }
    for (const auto& [key, item] : j.items()) {
      if (!Index(item)) return false;
    }
    return true;
  }

  bool Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return Fail("is not true or false");
    out = j.get<bool>();
    return true;
  }
  bool Read(const Json& j, int32_t& out) {
    // The test is on how the number was written, so 1.0 is refused even though its value is whole.
    if (!j.is_number_integer()) return Fail("is not a whole number");
    // Large unsigned values must be compared as unsigned: 18446744073709551615 read as int64_t
    // would turn into -1 and pass the range check.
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
    // These are the spellings the show command prints, matched exactly, including case.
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
  bool Read(const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return Fail("is not a list of strings");
    out.clear();
    for (const Json& item : j) {
      if (!item.is_string()) return Fail("holds something that is not a string");
      out.push_back(item.get<std::string>());
    }
    return true;
  }
  template <class T>
  bool Read(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    // A record with neither key belongs to this one place, so it gets a fresh object below and is
    // not remembered for others.
    if (j.is_object() && (j.contains("$ref") || j.contains("$id"))) return Shared(j, out);
    out = std::make_shared<T>();
    return Read(j, *out);
  }
  template <class V>
  bool Read(const Json& j, RecordMap<V>& out) {
    if (!j.is_object()) return Fail("is not an object of names");
    // Without this check the wrapper of a shared map would be read as a map with an entry called
    // "$values".
    if (j.contains("$values") || j.contains("$ref")) return Fail("is a map shared with another field, which no save holds");
    out = RecordMap<V>();
    for (const auto& [key, item] : j.items()) {
      V value{};
      path_.push_back(key);
      bool ok = Read(item, value);
      // Popping before the result is checked loses nothing, as Fail has already built its message
      // from the full path.
      path_.pop_back();
      if (!ok) return false;
      out.Set(key, std::move(value));
    }
    return true;
  }
  bool Read(const Json& j, LevelData& out) { return Record(j, out, save_fields::kLevelDataFields); }
  bool Read(const Json& j, OverworldData& out) { return Record(j, out, save_fields::kOverworldDataFields); }
  bool Read(const Json& j, PlayData& out) { return Record(j, out, save_fields::kPlayDataFields); }
  bool Read(const Json& j, SocialDataEntity& out) {
    return Record(j, out, social_fields::kSocialDataEntityFields);
  }

  const std::string& error() const { return error_; }

 private:
  template <class T, class Fields>
  bool Record(const Json& j, T& out, const Fields& fields) {
    if (!j.is_object()) return Fail("is not an object");
    // Names are checked before any field of this record is read, so a mistyped name is reported
    // ahead of a bad value. "$id" is bookkeeping and no field, so it passes.
    for (const auto& [name, item] : j.items()) {
      if (name == "$id") continue;
      bool known = std::apply([&](const auto&... f) { return ((f.name == name) || ...); }, fields);
      if (!known) {
        // The path is not popped again here: the message is complete and the failure ends the
        // whole reading.
        path_.push_back(name);
        return Fail("is not a field of the record");
      }
    }
    auto one = [&](const auto& field) {
      auto found = j.find(std::string(field.name));
      // A missing field counts as success and leaves the member as the new record had it.
      if (found == j.end()) return true;
      path_.push_back(std::string(field.name));
      bool ok = Read(*found, out.*field.member);
      path_.pop_back();
      return ok;
    };
    // The fold reads fields in table order, not document order, and stops at the first that fails.
    return std::apply([&](const auto&... f) { return (one(f) && ...); }, fields);
  }

  // The one record behind an id, read the first time the id is met, as a $ref or its $id.
  template <class T>
  bool Shared(const Json& j, std::shared_ptr<T>& out) {
    const bool isRef = j.contains("$ref");
    const Json& id = isRef ? j["$ref"] : j["$id"];
    // A $ref stands for a record printed elsewhere, so fields beside it would be silently dropped
    // if this were let through.
    if (isRef && j.size() != 1) return Fail("has \"$ref\" beside other fields");
    if (!id.is_number_integer()) return Fail("names an id that is not a whole number");
    const int64_t key = id.get<int64_t>();
    if (auto seen = records_.find(key); seen != records_.end()) {
      // The stored pointer has lost its type, and casting it back is valid only to the type it was
      // made as. The stored type_index is what guarantees that.
      if (seen->second.first != std::type_index(typeid(T))) {
        return Fail("refers to $id " + id.dump() + ", a record of another kind");
      }
      out = std::static_pointer_cast<T>(seen->second.second);
      return true;
    }
    auto target = ids_.find(key);
    if (target == ids_.end()) return Fail("refers to $id " + id.dump() + ", which no record has");
    out = std::make_shared<T>();
    // The record is registered before its fields are read, so a $ref to the same id inside them
    // finds this object instead of recursing without end.
    records_.emplace(key, std::pair{std::type_index(typeid(T)), std::shared_ptr<void>(out)});
    // The target may stand elsewhere in the document when a $ref comes first. A message about its
    // fields then carries the path of that $ref.
    return Read(*target->second, *out);
  }

  bool Fail(const std::string& what) {
    std::string where;
    // Steps are joined by dots: with "a" and "b" on the path, the message reads "a.b is not a
    // whole number". An empty path gives "the record".
    for (const std::string& step : path_) where += (where.empty() ? "" : ".") + step;
    error_ = (where.empty() ? std::string("the record") : where) + " " + what;
    return false;
  }

  std::vector<std::string> path_;
  std::string error_;
  // These point into the caller's document, which must stay alive and unchanged while the Reader
  // is in use.
  std::map<int64_t, const Json*> ids_;
  // Each entry pairs the record's type with its type-erased owner, keyed by id.
  std::map<int64_t, std::pair<std::type_index, std::shared_ptr<void>>> records_;
};

template <class T>
bool FromJson(const Json& json, T& out, std::string& error) {
  Reader reader;
  // Reading goes into a local record that is moved out at the end, so a failure leaves the
  // caller's record untouched.
  T data;
  if (!reader.Index(json) || !reader.Read(json, data)) {
    error = reader.error();
    return false;
  }
  out = std::move(data);
  return true;
}

}  // namespace

bool LooksLikeSocialData(const Json& json) {
  // Either field is enough. JSON that isn't an object answers false, and the save reader then
  // reports what is wrong with it.
  return json.is_object() && (json.contains("socialAutoLogin") || json.contains("achievementsSent"));
}

// The type of out selects the Read overload in FromJson, and through it the table of fields that
// are accepted.
bool PlayDataFromJson(const Json& json, PlayData& out, std::string& error) {
  return FromJson(json, out, error);
}

bool SocialDataFromJson(const Json& json, SocialDataEntity& out, std::string& error) {
  return FromJson(json, out, error);
}
