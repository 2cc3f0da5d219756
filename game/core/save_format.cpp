/*
 * Converts PlayData to and from save bytes through Binders built from the save_fields tables. The
 * Codec for RecordMap hands the maps to the codec for vectors of name and value pairs. Two Binders
 * are each built on first use and then shared: the strict one writes and reads, the tolerant one
 * only reads. ReadSave tries its readings one after another and stops at the first that yields a
 * PlayData.
 */
#include "game/core/save_format.h"

#include <tuple>
#include <utility>

#include "engine/io/nrbf_shared_ptr.h"
#include "engine/io/nrbf_types.h"
#include "game/core/older_runtime_version_migration_binder.h"
#include "game/core/save_fields.h"

namespace glow::nrbf {

// The game's maps are stored as the runtime's dictionaries, entries in the map's order.
template <class V>
struct Codec<RecordMap<V>> {
  using Entries = std::vector<std::pair<std::string, V>>;
  static TypeRef Ref(WriteContext& ctx) { return Codec<Entries>::Ref(ctx); }
  static bool Read(ReadContext& ctx, const Value& value, RecordMap<V>& out) {
    // Read into a local first, so out stays untouched when the read fails.
    Entries entries;
    if (!Codec<Entries>::Read(ctx, value, entries)) return false;
    // The dictionary's codec has dropped or refused any repeated key.
    out = RecordMap<V>::FromUnique(std::move(entries));
    return true;
  }
  static Value Write(WriteContext& ctx, const RecordMap<V>& map) {
    return Codec<Entries>::Write(ctx, map.entries());
  }
};

}  // namespace glow::nrbf

namespace {

template <class T, class Fields>
void Bind(glow::nrbf::Binder& binder, std::string_view className, const Fields& fields) {
  // Unpacks the tuple so that Bind receives each Field as a separate argument.
  std::apply([&](const auto&... field) { binder.Bind<T>(std::string(className), field...); }, fields);
}

glow::nrbf::Binder MakeSaveBinder() {
  glow::nrbf::Binder binder;
  Bind<LevelData>(binder, save_fields::kLevelData, save_fields::kLevelDataFields);
  Bind<OverworldData>(binder, save_fields::kOverworldData, save_fields::kOverworldDataFields);
  Bind<PlayData>(binder, save_fields::kPlayData, save_fields::kPlayDataFields);
  return binder;
}

const glow::nrbf::Binder& OlderSaveBinder() {
  static const glow::nrbf::Binder binder = [] {
    // Starts from a fresh Binder, because installing the tolerance on the shared strict one would
    // loosen ReadPlayData too.
    glow::nrbf::Binder b = MakeSaveBinder();
    OlderRuntimeVersionMigrationBinder::Install(b);
    return b;
  }();
  return binder;
}

}  // namespace

const glow::nrbf::Binder& SaveBinder() {
  static const glow::nrbf::Binder binder = MakeSaveBinder();
  return binder;
}

glow::nrbf::Result<std::vector<uint8_t>> WritePlayData(const PlayData& data) {
  return SaveBinder().Save(data);
}

glow::nrbf::Result<PlayData> ReadPlayData(std::span<const uint8_t> bytes) {
  return SaveBinder().Load<PlayData>(bytes);
}

glow::nrbf::Result<PlayData> ReadOlderPlayData(std::span<const uint8_t> bytes) {
  return OlderSaveBinder().Load<PlayData>(bytes);
}

SaveReading ReadSave(std::span<const uint8_t> bytes) {
  SaveReading reading;
  glow::nrbf::Result<PlayData> strict = ReadPlayData(bytes);
  if (strict) {
    reading.data = std::move(strict).value();
    return reading;
  }
  // Kept even if a later reading succeeds, so a repaired result still tells what was wrong.
  reading.error = strict.error().message;
  reading.repaired = true;
  glow::nrbf::ReadOptions open;
  open.allowTrailingBytes = true;
  if (glow::nrbf::Result<PlayData> trailing = SaveBinder().Load<PlayData>(bytes, open)) {
    reading.data = std::move(trailing).value();
    reading.repair = "read whole, without the bytes after its end";
    return reading;
  }
  // The bytes are copied because the input span is read-only and cannot grow by the end record.
  std::vector<uint8_t> ended(bytes.begin(), bytes.end());
  ended.push_back(static_cast<uint8_t>(glow::nrbf::RecordType::MessageEnd));
  if (glow::nrbf::Result<PlayData> unended = ReadPlayData(ended)) {
    reading.data = std::move(unended).value();
    reading.repair = "read whole, although its end record was missing";
    return reading;
  }
  // Tried last, as it is the one reading that may drop map entries.
  if (glow::nrbf::Result<PlayData> older = ReadOlderPlayData(bytes)) {
    reading.data = std::move(older).value();
    reading.repair = "read as an older save, without what could not be rebuilt";
    return reading;
  }
  // Nothing was repaired after all: data stays empty and error holds the strict reading's message.
  reading.repaired = false;
  return reading;
}
