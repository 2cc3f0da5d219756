// Maps object graphs to C++ record types and back through an explicit list: a caller binds
// each record type it accepts to a class name and its fields,
//
//   binder.Bind<LevelData>("LevelData", Field{"name", &LevelData::name},
//                                       Field{"timeMax", &LevelData::timeMax}, ...);
//   Result<PlayData> data = binder.Load<PlayData>(bytes);
//
// and reading builds nothing but those types: an object whose class is not in the list, or is
// bound to another type than the field expects, is an error. Class names are compared without
// their library and version parts; a caller that must read renamed or foreign classes installs
// a Resolver, which can only map names onto the list, never add to it.
//
// Field types: bool, the integer types of the format, float, double, char16_t, std::string,
// bound records, std::optional of any of them (null), std::vector<T> (the runtime's List`1)
// and std::vector<std::pair<K, V>> (its Dictionary`2, entries in order).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/io/nrbf_builder.h"
#include "engine/io/nrbf_collections.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_result.h"
#include "engine/io/nrbf_shape_cache.h"
#include "engine/io/nrbf_type_name.h"
#include "engine/io/nrbf_value.h"
#include "engine/io/nrbf_writer.h"

namespace glow::nrbf {

// The library the runtime of the original save files recorded for the game's classes.
inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

template <class T, class M>
struct Field {
  std::string_view name;
  M T::*member;
};
template <class T, class M>
Field(std::string_view, M T::*) -> Field<T, M>;

// (library, class name as the file has it) -> the name to look up, or nothing to refuse.
using Resolver =
    std::function<std::optional<std::string>(std::string_view library, std::string_view name)>;
// Drops library and version parts: "LevelData",
// "System.Collections.Generic.List`1[[System.String]]".
std::optional<std::string> BareNameResolver(std::string_view library, std::string_view name);

class Binder;
class ReadContext;
class WriteContext;

// How one C++ type maps to the format. The primary template covers bound records.
template <class T, class Enable = void>
struct Codec;

class Binder {
 public:
  // The library recorded for bound records when writing.
  explicit Binder(std::string library = std::string(kGameLibrary));

  const std::string& library() const { return library_; }
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  // Dictionaries the runtime could not rebuild (a null or repeated key) lose those entries
  // instead of failing the read, as a tolerant reader of older saves wants.
  void SetTolerantDictionaries(bool tolerant) { tolerantDictionaries_ = tolerant; }
  bool tolerantDictionaries() const { return tolerantDictionaries_; }

  template <class T, class... M>
  void Bind(std::string className, Field<T, M>... fields);

  template <class T>
  Result<T> FromGraph(const Graph& graph) const;
  template <class T>
  Result<Graph> ToGraph(const T& value) const;
  template <class T>
  Result<T> Load(std::span<const uint8_t> bytes, const ReadOptions& options = {}) const;
  template <class T>
  Result<std::vector<uint8_t>> Save(const T& value) const;

  struct Binding {
    std::string className;
    std::type_index type;
    std::function<bool(ReadContext&, const ClassNode&, void*)> read;
    std::function<void(WriteContext&, const void*, std::vector<Value>&)> write;
    std::function<std::vector<MemberInfo>(WriteContext&)> members;
  };
  // The shapes later writes reuse.
  ShapeCache& shapes() const { return shapes_; }
  const Binding* Find(std::type_index type) const;
  const Binding* Find(std::string_view className) const;
  // The name the list knows the class of `layout` by, or nothing.
  std::optional<std::string> Resolve(const ClassLayout& layout) const;

 private:
  std::string library_;
  Resolver resolver_ = BareNameResolver;
  bool tolerantDictionaries_ = false;
  std::vector<Binding> bindings_;
  mutable ShapeCache shapes_;
};

// State of one read: where in the graph we are, for messages, and the limits that keep a
// hostile graph (deep, or sharing one object many times over) from running away.
class ReadContext {
 public:
  ReadContext(const Binder& binder, const Graph& graph);

  const Binder& binder;
  const Graph& graph;

  // Records the first error; always false. The path to where it happened is put together
  // as the failure is handed up: each enclosing read names its step with Within.
  bool Fail(std::string_view what);
  // Adds the member, key or "[]" the failure being handed up happened inside; always false.
  bool Within(std::string_view step);
  // Enters an object: false (and an error) past the depth or visit limit.
  bool Enter();
  void Leave() { --depth_; }
  // The name the binder's list knows the class of this layout by, or null; resolved once per
  // layout.
  const std::string* ResolvedName(LayoutId layout);
  // The binding objects of this layout read as, or null; found once per layout.
  const Binder::Binding* BindingOf(LayoutId layout);
  // Where each of these fields sits among the layout's members (-1 where it has none), worked
  // out once per layout: a file written for the binding holds them in its order, so each
  // name is first looked for at its own position.
  const std::vector<int32_t>& FieldsAt(LayoutId layout, std::span<const std::string_view> fields);
  // The first error, its path in front.
  std::optional<Error> error() const;

 private:
  // What this read has worked out about one layout, each part once it was asked for.
  struct LayoutState {
    std::optional<std::optional<std::string>> name;
    std::optional<const Binder::Binding*> binding;
    std::optional<std::vector<int32_t>> fields;
  };
  LayoutState& StateOf(LayoutId layout);

  std::vector<std::string_view> steps_;  // of the error's path, innermost first
  std::vector<LayoutState> layouts_;  // per layout of the graph
  std::optional<std::string> what_;  // of the first error
  int depth_ = 0;
  size_t visits_ = 0;
  size_t maxVisits_;
};

class WriteContext {
 public:
  explicit WriteContext(const Binder& binder) : binder(binder) {}

  const Binder& binder;
  GraphBuilder builder;

  // The layout of a bound record type in this graph, made on its first use.
  LayoutId LayoutFor(const Binder::Binding& binding);
  // The shape kept under `key` (the address of something that stands for its types), made
  // by `make` the first time any write of the binder asks. A shape made while the write
  // failed is not kept: the failure may have left it incomplete.
  template <class Shape, class Make>
  const Shape& Shared(const void* key, Make make);
  bool Fail(std::string message);
  const std::optional<Error>& error() const { return error_; }

 private:
  std::vector<std::pair<const Binder::Binding*, LayoutId>> layouts_;  // a few, one per type
  std::vector<std::pair<const void*, const void*>> shapes_;  // those this write has asked for
  std::vector<std::shared_ptr<const void>> unkept_;
  std::optional<Error> error_;
};

}  // namespace glow::nrbf

// The codecs need the classes above; the Binder's templates below need the codecs.
#include "engine/io/nrbf_codecs.h"

namespace glow::nrbf {

// --- Binder templates --------------------------------------------------------------------------

template <class T, class... M>
void Binder::Bind(std::string className, Field<T, M>... fields) {
  auto read = [fields...](ReadContext& ctx, const ClassNode& object, void* target) {
    T& out = *static_cast<T*>(target);
    const std::string_view names[] = {fields.name...};
    const std::vector<int32_t>& members = ctx.FieldsAt(object.layout, names);
    size_t index = 0;
    auto one = [&](const auto& field) {
      int32_t at = members[index++];
      const Value* value = at >= 0 && static_cast<size_t>(at) < object.values.size()
                               ? &object.values[static_cast<size_t>(at)]
                               : nullptr;
      bool ok = value ? Codec<std::remove_cvref_t<decltype(out.*field.member)>>::Read(
                            ctx, *value, out.*field.member)
                      : ctx.Fail("is missing");
      return ok || ctx.Within(field.name);
    };
    return (one(fields) && ...);
  };
  auto write = [fields...](WriteContext& ctx, const void* source, std::vector<Value>& values) {
    const T& in = *static_cast<const T*>(source);
    values.reserve(sizeof...(M));
    (values.push_back(Codec<M>::Write(ctx, in.*fields.member)), ...);
  };
  auto members = [fields...](WriteContext& ctx) {
    return std::vector<MemberInfo>{
        MemberInfo{std::string(fields.name), Codec<M>::Ref(ctx).declared}...};
  };
  bindings_.push_back(
      Binding{std::move(className), std::type_index(typeid(T)), read, write, members});
  shapes_.Clear();  // they may name the bindings, which have just moved
}

template <class Shape, class Make>
const Shape& WriteContext::Shared(const void* key, Make make) {
  for (const auto& [known, shape] : shapes_) {
    if (known == key) return *static_cast<const Shape*>(shape);
  }
  const void* shape = binder.shapes().Find(key);
  if (!shape) {
    auto made = std::make_shared<const Shape>(make());
    if (error_) {
      unkept_.push_back(made);
      return *made;
    }
    shape = binder.shapes().Add(key, std::move(made));
  }
  shapes_.emplace_back(key, shape);
  return *static_cast<const Shape*>(shape);
}

template <class T>
Result<T> Binder::FromGraph(const Graph& graph) const {
  ReadContext ctx(*this, graph);
  T value{};
  Value root = Ref{graph.root};
  if (!Codec<T>::Read(ctx, root, value)) return *ctx.error();
  return value;
}

template <class T>
Result<Graph> Binder::ToGraph(const T& value) const {
  WriteContext ctx(*this);
  Value root = Codec<T>::Write(ctx, value);
  if (ctx.error()) return *ctx.error();
  const Ref* ref = std::get_if<Ref>(&root);
  if (!ref) return Error{"the root of a graph must be an object, not a primitive or null"};
  ctx.builder.graph.root = ref->node;
  return std::move(ctx.builder.graph);
}

template <class T>
Result<T> Binder::Load(std::span<const uint8_t> bytes, const ReadOptions& options) const {
  Result<Graph> graph = Read(bytes, options);
  if (!graph) return graph.error();
  return FromGraph<T>(graph.value());
}

template <class T>
Result<std::vector<uint8_t>> Binder::Save(const T& value) const {
  Result<Graph> graph = ToGraph(value);
  if (!graph) return graph.error();
  return Write(graph.value());
}

}  // namespace glow::nrbf
