// The reader's table of object ids: the runtime numbers objects densely from 1 (structs from
// -1 down), so ids near zero live in two arrays and only odd ones in a hash table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

class IdTable {
 public:
  static constexpr NodeId kNone = ~NodeId{0};

  // Ids up to this magnitude go into the arrays (they cost 4 bytes per possible id).
  void Reserve(size_t dense) { dense_ = dense; }

  NodeId Find(int32_t id) const {
    if (const std::vector<NodeId>* side = Side(id)) {
      size_t at = Index(id);
      return at < side->size() ? (*side)[at] : kNone;
    }
    auto found = sparse_.find(id);
    return found == sparse_.end() ? kNone : found->second;
  }

  // False if the id has a node already.
  bool Add(int32_t id, NodeId node) {
    if (std::vector<NodeId>* side = Side(id)) {
      size_t at = Index(id);
      if (at >= side->size())
        side->resize(std::max(at + 1, std::min(2 * side->size(), dense_)), kNone);
      if ((*side)[at] != kNone) return false;
      (*side)[at] = node;
      return true;
    }
    return sparse_.emplace(id, node).second;
  }

 private:
  static size_t Index(int32_t id) {
    return id >= 0 ? static_cast<size_t>(id) : static_cast<size_t>(-(int64_t{id} + 1));
  }
  const std::vector<NodeId>* Side(int32_t id) const {
    if (Index(id) >= dense_) return nullptr;
    return id >= 0 ? &positive_ : &negative_;
  }
  std::vector<NodeId>* Side(int32_t id) {
    return const_cast<std::vector<NodeId>*>(std::as_const(*this).Side(id));
  }

  size_t dense_ = 0;
  std::vector<NodeId> positive_, negative_;
  std::unordered_map<int32_t, NodeId> sparse_;
};

}  // namespace glow::nrbf
