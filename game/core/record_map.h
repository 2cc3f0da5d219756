#pragma once
// A map of saved records by scene or addon name, kept as the runtime's dictionary keeps one:
// entries in the order they were added, and an entry set again keeping its place. That order
// is the order the save file stores and the overworld and addon lists show.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class V>
class RecordMap {
 public:
  using Entry = std::pair<std::string, V>;

  RecordMap() = default;
  // From entries as a file lists them; a name listed again replaces the earlier entry.
  explicit RecordMap(std::vector<Entry> entries) {
    for (Entry& entry : entries) Set(std::move(entry.first), std::move(entry.second));
  }

  // From entries whose names are known to be listed once each, as a dictionary read from a
  // save file has them: taken as they are, without the table.
  static RecordMap FromUnique(std::vector<Entry> entries) {
    RecordMap map;
    map.entries_ = std::move(entries);
    return map;
  }

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const V* Find(std::string_view key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  void Set(std::string key, V value) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::move(key), std::move(value));
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};
