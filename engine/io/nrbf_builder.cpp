#include "engine/io/nrbf_builder.h"

#include "engine/io/nrbf_text.h"

namespace glow::nrbf {

Value GraphBuilder::String(std::string_view text) {
  auto found = strings_.find(text);
  if (found != strings_.end()) return Ref{found->second};
  NodeId node = graph.AddString(std::string(text));
  strings_.emplace(std::string(text), node);
  return Ref{node};
}

LayoutId GraphBuilder::Layout(ClassLayout layout) {
  std::string key = layout.name + '\0' + layout.library;
  auto found = layouts_.find(key);
  if (found != layouts_.end() && graph.layouts[found->second] == layout) return found->second;
  LayoutId id = graph.AddLayout(std::move(layout));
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
