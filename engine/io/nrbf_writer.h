// Writes an object graph in the .NET binary format, record for record as the runtime's
// BinaryFormatter writes the same graph: objects in the order it reaches them, each class's
// member list once and ClassWithId after, strings inline the first time and referenced after,
// structs inside their holder, nulls of arrays in runs, a library just before its first use.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/nrbf_result.h"
#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

struct WriteOptions {
  int maxDepth = 64;  // structs inside structs; the reader's default limit
};

// Fails (writing nothing) when the graph is not consistent: a value that does not fit its
// declared type, an array whose items do not match its lengths, a struct inside itself.
Result<std::vector<uint8_t>> Write(const Graph& graph, const WriteOptions& options = {});

}  // namespace glow::nrbf
