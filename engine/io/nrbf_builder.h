// Builds a graph the way the runtime's objects would make one: equal strings are one string
// (as interned strings are), each class has one layout, and the runtime's shared singletons
// (a key type's equality comparer, a list's empty array) are one object per graph.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

class GraphBuilder {
 public:
  Graph graph;

  Value String(std::string_view text);
  LayoutId Layout(const ClassLayout& layout);
  Value Object(LayoutId layout, std::vector<Value> values, bool valueType = false);
  // A single-dimension array.
  Value Array(TypeInfo element, std::vector<Value> items);
  // The one empty array of that element type, shared like the runtime's static empty arrays.
  Value EmptyArray(const TypeInfo& element);
  // The one object of that (zero-member) system class, for the runtime's singletons.
  Value Singleton(const std::string& systemClassName);

 private:
  // Equal texts share one node: an open-addressed table of the string nodes by their text's
  // hash, which compares against the nodes' own text instead of keeping copies of it.
  struct StringSlot {
    size_t hash = 0;
    NodeId node = kFree;
  };
  static constexpr NodeId kFree = ~NodeId{0};
  StringSlot& SlotOf(std::string_view text, size_t hash);
  void GrowStrings();
  std::vector<StringSlot> strings_;  // a power of two long, at most half used
  size_t stringCount_ = 0;
  std::map<std::string, LayoutId> layouts_;  // by name and library
  std::map<std::string, NodeId> emptyArrays_;
  std::map<std::string, NodeId> singletons_;
};

}  // namespace glow::nrbf
