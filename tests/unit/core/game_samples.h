// The shared sample saves built as the game's own records, and the bytes the game writes for
// a record: two records are equal when every field is, and their files are then byte for byte
// the same.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/play_data.h"
#include "game/core/save_format.h"
#include "tests/support/save_samples.h"

namespace core_test {

using Samples = save_samples::Samples<PlayData>;

inline std::vector<uint8_t> SaveBytes(const PlayData& data) { return WritePlayData(data).value(); }

}  // namespace core_test
