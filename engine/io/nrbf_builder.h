// Builds a graph the way the runtime's objects would make one: equal strings are one string
// (as interned strings are), each class has one layout, and the runtime's shared singletons
// (a key type's equality comparer, a list's empty array) are one object per graph.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

class GraphBuilder {
 public:
  Graph graph;

  Value String(std::string_view text);
  LayoutId Layout(ClassLayout layout);
  Value Object(LayoutId layout, std::vector<Value> values, bool valueType = false);
  // A single-dimension array.
  Value Array(TypeInfo element, std::vector<Value> items);
  // The one empty array of that element type, shared like the runtime's static empty arrays.
  Value EmptyArray(const TypeInfo& element);
  // The one object of that (zero-member) system class, for the runtime's singletons.
  Value Singleton(const std::string& systemClassName);

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, NodeId, TextHash, std::equal_to<>> strings_;
  std::map<std::string, LayoutId> layouts_;  // by name and library
  std::map<std::string, NodeId> emptyArrays_;
  std::map<std::string, NodeId> singletons_;
};

}  // namespace glow::nrbf
