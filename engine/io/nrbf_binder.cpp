/*
 * Keeps the state of one read or write of an object graph and looks up the binder's list for it. A
 * read goes from a layout to its resolved name, then to a binding and member positions, and each
 * answer is cached in the read's context. Failures travel up as false: the first message is kept,
 * and enclosing reads add their steps before error() joins them. A write turns bindings into
 * layouts of the graph being built, sharing shapes across writes through the binder.
 */
#include "engine/io/nrbf_binder.h"

#include "engine/io/nrbf_text.h"

namespace glow::nrbf {

std::optional<std::string> BareNameResolver(std::string_view, std::string_view name) {
  return BareTypeName(name);
}

// The visit budget grows with the graph: 31 nodes allow 8 * 31 + 1024 = 1272 visits.
ReadContext::ReadContext(const Binder& binder, const Graph& graph)
    : binder(binder), graph(graph), maxVisits_(8 * graph.nodes.size() + 1024) {}

bool ReadContext::Fail(std::string_view what) {
  if (!what_) what_ = std::string(what);
  return false;
}

// Only a view is stored, so the text behind `step` must live until error() has copied it.
bool ReadContext::Within(std::string_view step) {
  steps_.push_back(step);
  return false;
}

std::optional<Error> ReadContext::error() const {
  if (!what_) return std::nullopt;
  std::string path;
  // Steps were pushed innermost first, so they are walked backwards: "x", "[]", "items" comes out
  // as "items[].x", with no dot before a bracket.
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
    if (!path.empty() && (step->empty() || step->front() != '[')) path += '.';
    path += *step;
  }
  return Error{(path.empty() ? std::string("the root") : path) + " " + *what_};
}

ReadContext::LayoutState& ReadContext::StateOf(LayoutId layout) {
  // Sized once for all layouts, so references handed out by FieldsAt stay valid while other
  // layouts are looked up.
  if (layouts_.empty()) layouts_.resize(graph.layouts.size());
  return layouts_[layout];
}

const std::string* ReadContext::ResolvedName(LayoutId layout) {
  // The outer optional tells whether the resolver was asked, the inner one whether it gave a name,
  // so a refusal is remembered too.
  std::optional<std::optional<std::string>>& name = StateOf(layout).name;
  if (!name) name = binder.Resolve(graph.layouts[layout]);
  return *name ? &**name : nullptr;
}

const Binder::Binding* ReadContext::BindingOf(LayoutId layout) {
  if (std::optional<const Binder::Binding*>& known = StateOf(layout).binding; known) return *known;
  const std::string* name = ResolvedName(layout);
  const Binder::Binding* binding = name ? binder.Find(*name) : nullptr;
  StateOf(layout).binding = binding;
  return binding;
}

const std::vector<int32_t>& ReadContext::FieldsAt(LayoutId layout,
                                                  std::span<const std::string_view> fields) {
  std::optional<std::vector<int32_t>>& known = StateOf(layout).fields;
  // Later calls get the first answer whatever `fields` they pass, so a layout must be read with
  // the same field list throughout one context.
  if (known) return *known;
  const ClassLayout& members = graph.layouts[layout];
  std::vector<int32_t> at(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    bool inPlace = i < members.members.size() && members.members[i].name == fields[i];
    at[i] = inPlace ? static_cast<int32_t>(i) : members.Find(fields[i]);
  }
  known = std::move(at);
  return *known;
}

// Leave lowers the depth but not the visits. Depth alone would not stop 30 levels that each refer
// twice to the next, which is about 2^30 visits.
bool ReadContext::Enter() {
  if (++depth_ > 64) return Fail("nests more than 64 objects deep (or is part of a cycle)");
  if (++visits_ > maxVisits_)
    return Fail("is one visit too many: the graph shares its objects too often");
  return true;
}

LayoutId WriteContext::LayoutFor(const Binder::Binding& binding) {
  // Bindings are matched by address, so the binder's list must not change during a write.
  for (const auto& [known, layout] : layouts_) {
    if (known == &binding) return layout;
  }
  const ClassLayout& shape = Shared<ClassLayout>(&binding, [&] {
    return ClassLayout{binding.className, binder.library(), binding.members(*this)};
  });
  LayoutId layout = builder.Layout(shape);
  layouts_.emplace_back(&binding, layout);
  return layout;
}

bool WriteContext::Fail(std::string message) {
  if (!error_) error_ = Error{std::move(message)};
  return false;
}

Binder::Binder(std::string library) : library_(std::move(library)) {}

const Binder::Binding* Binder::Find(std::type_index type) const {
  for (const Binding& binding : bindings_) {
    if (binding.type == type) return &binding;
  }
  return nullptr;
}

const Binder::Binding* Binder::Find(std::string_view className) const {
  for (const Binding& binding : bindings_) {
    if (binding.className == className) return &binding;
  }
  return nullptr;
}

std::optional<std::string> Binder::Resolve(const ClassLayout& layout) const {
  // With an empty resolver every class is refused.
  return resolver_ ? resolver_(layout.library, layout.name) : std::optional<std::string>{};
}

namespace detail {

std::string Describe(const Graph& graph, const Value& value) {
  if (IsNull(value)) return "null";
  if (graph.StringAt(value)) return "a string";
  if (graph.ArrayAt(value)) return "an array";
  if (const ClassNode* object = graph.ClassAt(value)) {
    return "an object of class '" + graph.LayoutOf(*object).name + "'";
  }
  return "the " + std::string(Name(PrimitiveOf(value))) + " " + ToText(value);
}

const ClassNode* CollectionAt(ReadContext& ctx, const Value& value, std::string_view definition) {
  const ClassNode* object = ctx.graph.ClassAt(value);
  if (!object) {
    ctx.Fail("is " + Describe(ctx.graph, value) + ", not a " + std::string(definition));
    return nullptr;
  }
  const std::string* name = ctx.ResolvedName(object->layout);
  // The resolved name is compared, while the message quotes the name the file holds.
  if (!name || GenericDefinition(*name) != definition) {
    ctx.Fail("is of class '" + ctx.graph.LayoutOf(*object).name + "', not a " +
             std::string(definition));
    return nullptr;
  }
  return object;
}

}  // namespace detail

}  // namespace glow::nrbf
