// Reads one object graph in the .NET binary format ([MS-NRBF]) from bytes. Any input gives a
// graph or an error naming what is wrong and where; never a crash, a hang or an allocation
// beyond the limits below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/io/nrbf_result.h"
#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

struct ReadOptions {
  size_t maxGraphBytes = size_t{4} << 20;  // memory the graph and the reader's tables may take
  int maxDepth = 64;                       // objects written inside objects (structs in structs)
  bool allowTrailingBytes = false;         // bytes after the message end
};

Result<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options = {});

}  // namespace glow::nrbf
