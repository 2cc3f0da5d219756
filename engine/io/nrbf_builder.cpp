/*
 * Appends strings, class objects and arrays to one graph and hands back references to the new
 * nodes, reusing earlier nodes where identity has to be shared. Strings go through a hash table
 * that holds node ids only, so the lookup reads the text from the graph and the string nodes must
 * stay in place, unchanged. Layouts, empty arrays and singletons are found by name in maps, while
 * ordinary objects and arrays get a new node on each call.
 */
#include "engine/io/nrbf_builder.h"

#include <algorithm>
#include <functional>

#include "engine/io/nrbf_text.h"

namespace glow::nrbf {

Value GraphBuilder::String(std::string_view text) {
  // Growing comes before the lookup: it gives SlotOf a table that is not empty and leaves a free
  // slot to end its probing. With 32 strings in 64 slots, 2 * 33 exceeds 64 and the table doubles.
  if (2 * (stringCount_ + 1) > strings_.size()) GrowStrings();
  size_t hash = std::hash<std::string_view>{}(text);
  StringSlot& slot = SlotOf(text, hash);
  if (slot.node == kFree) {
    slot = {hash, graph.AddString(std::string(text))};
    ++stringCount_;
  }
  return Ref{slot.node};
}

GraphBuilder::StringSlot& GraphBuilder::SlotOf(std::string_view text, size_t hash) {
  size_t mask = strings_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    StringSlot& slot = strings_[at];
    if (slot.node == kFree) return slot;
    if (slot.hash == hash && std::get<StringNode>(graph.nodes[slot.node]).text == text) return slot;
  }
}

void GraphBuilder::GrowStrings() {
  std::vector<StringSlot> old = std::move(strings_);
  strings_.assign(std::max<size_t>(64, 2 * old.size()), StringSlot{});
  size_t mask = strings_.size() - 1;
  // The mask has changed, so each slot is placed anew from its stored hash, without reading any
  // text.
  for (const StringSlot& slot : old) {
    if (slot.node == kFree) continue;
    size_t at = slot.hash & mask;
    while (strings_[at].node != kFree) at = (at + 1) & mask;
    strings_[at] = slot;
  }
}

LayoutId GraphBuilder::Layout(const ClassLayout& layout) {
  std::string key = layout.name + '\0' + layout.library;
  auto found = layouts_.find(key);
  // Sharing a name and library is not enough: a layout that differs gets its own id and takes over
  // the key.
  if (found != layouts_.end() && graph.layouts[found->second] == layout) return found->second;
  LayoutId id = graph.AddLayout(layout);
  layouts_[key] = id;
  return id;
}

Value GraphBuilder::Object(LayoutId layout, std::vector<Value> values, bool valueType) {
  return Ref{graph.AddClass(layout, std::move(values), valueType)};
}

Value GraphBuilder::Array(TypeInfo element, std::vector<Value> items) {
  ArrayNode array;
  array.lengths = {static_cast<int32_t>(items.size())};
  array.element = std::move(element);
  array.items = std::move(items);
  return Ref{graph.AddArray(std::move(array))};
}

Value GraphBuilder::EmptyArray(const TypeInfo& element) {
  auto [it, added] = emptyArrays_.try_emplace(ToText(element), 0);
  if (added) it->second = std::get<Ref>(Array(element, {})).node;
  return Ref{it->second};
}

Value GraphBuilder::Singleton(const std::string& systemClassName) {
  auto [it, added] = singletons_.try_emplace(systemClassName, 0);
  if (added) {
    LayoutId layout = Layout(ClassLayout{systemClassName, {}, {}});
    it->second = std::get<Ref>(Object(layout, {})).node;
  }
  return Ref{it->second};
}

}  // namespace glow::nrbf
