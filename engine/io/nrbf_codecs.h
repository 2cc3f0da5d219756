// How each C++ field type maps to the format, for the Binder: primitives, strings,
// std::optional (null), std::vector (List`1), std::vector of pairs (Dictionary`2) and bound
// records. Part of nrbf_binder.h, which includes it; include that one.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/io/nrbf_binder.h"
#include "engine/io/nrbf_collections.h"
#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

namespace detail {

// Types without a specialization below count as non-primitive. kIs decides which Codec a type gets
// and whether its std::optional is declared as a Nullable`1.
template <class T>
struct PrimitiveTraits {
  static constexpr bool kIs = false;
};
// Ties a C++ type to its wire type and to the alternative of Value that carries it. The braces in
// Stored{v} make a narrowing pair of types fail to compile.
#define GLOW_NRBF_PRIMITIVE(CppType, Stored, Wire)                   \
  template <>                                                        \
  struct PrimitiveTraits<CppType> {                                  \
    static constexpr bool kIs = true;                                \
    static constexpr PrimitiveType kType = PrimitiveType::Wire;      \
    static Value ToValue(CppType v) { return Stored{v}; }            \
    static CppType FromValue(const Stored& v) { return CppType(v); } \
    using StoredType = Stored;                                       \
  };
GLOW_NRBF_PRIMITIVE(bool, bool, Boolean)
GLOW_NRBF_PRIMITIVE(uint8_t, uint8_t, Byte)
GLOW_NRBF_PRIMITIVE(int8_t, int8_t, SByte)
GLOW_NRBF_PRIMITIVE(int16_t, int16_t, Int16)
GLOW_NRBF_PRIMITIVE(uint16_t, uint16_t, UInt16)
GLOW_NRBF_PRIMITIVE(int32_t, int32_t, Int32)
GLOW_NRBF_PRIMITIVE(uint32_t, uint32_t, UInt32)
GLOW_NRBF_PRIMITIVE(int64_t, int64_t, Int64)
GLOW_NRBF_PRIMITIVE(uint64_t, uint64_t, UInt64)
GLOW_NRBF_PRIMITIVE(float, float, Single)
GLOW_NRBF_PRIMITIVE(double, double, Double)
#undef GLOW_NRBF_PRIMITIVE
template <>
struct PrimitiveTraits<char16_t> {
  static constexpr bool kIs = true;
  static constexpr PrimitiveType kType = PrimitiveType::Char;
  // The Char wrapper keeps a character distinct from a uint16_t inside a Value, so neither can be
  // read as the other.
  static Value ToValue(char16_t v) { return Char{v}; }
  static char16_t FromValue(const Char& v) { return v.unit; }
  using StoredType = Char;
};

// Separates the two vector codecs: a vector of pairs is a dictionary, a vector of anything else a
// list.
template <class T>
struct IsPair : std::false_type {};
template <class K, class V>
struct IsPair<std::pair<K, V>> : std::true_type {};

std::string Describe(const Graph& graph, const Value& value);

// Indices of the pairs whose key an earlier pair already has. The keys are ordered by their
// hash, so that only keys of equal hash are ever compared.
template <class K, class V>
std::vector<size_t> RepeatedKeys(const std::vector<std::pair<K, V>>& pairs) {
  std::vector<std::pair<size_t, size_t>> order(pairs.size());  // (hash, index)
  // Pairing the hash with the index makes the sort put keys of equal hash side by side, earlier
  // pairs first.
  for (size_t i = 0; i < order.size(); ++i) order[i] = {std::hash<K>{}(pairs[i].first), i};
  std::sort(order.begin(), order.end());
  std::vector<size_t> repeated;
  for (size_t i = 1; i < order.size(); ++i) {
    // Walks back through the run of equal hashes. The first holder of a key is never reported and
    // each later one is reported once: keys A, B, A, A give 2 and 3.
    for (size_t j = i; j-- > 0 && order[j].first == order[i].first;) {
      if (pairs[order[j].second].first == pairs[order[i].second].first) {
        repeated.push_back(order[i].second);
        break;
      }
    }
  }
  // The indices were found in hash order. Codec::Read needs them ascending, to name the first
  // repeat and to erase from the back.
  std::sort(repeated.begin(), repeated.end());
  return repeated;
}

// The class object a value refers to, if its class resolves to a name whose generic
// definition is `definition`.
const ClassNode* CollectionAt(ReadContext& ctx, const Value& value, std::string_view definition);

}  // namespace detail

template <class T>
struct Codec<T, std::enable_if_t<detail::PrimitiveTraits<T>::kIs>> {
  using Traits = detail::PrimitiveTraits<T>;
  static TypeRef Ref(WriteContext&) { return PrimitiveRef(Traits::kType); }
  static bool Read(ReadContext& ctx, const Value& value, T& out) {
    // The stored alternative must match exactly, with no widening or conversion: an int32_t field
    // rejects a value stored as int64_t.
    const auto* stored = std::get_if<typename Traits::StoredType>(&value);
    if (!stored) {
      return ctx.Fail("is " + detail::Describe(ctx.graph, value) + ", not " +
                      std::string(Name(Traits::kType)));
    }
    out = Traits::FromValue(*stored);
    return true;
  }
  static Value Write(WriteContext&, const T& value) { return Traits::ToValue(value); }
};

template <>
struct Codec<std::string> {
  static TypeRef Ref(WriteContext&) { return StringRef(); }
  static bool Read(ReadContext& ctx, const Value& value, std::string& out) {
    const StringNode* text = ctx.graph.StringAt(value);
    if (!text) return ctx.Fail("is " + detail::Describe(ctx.graph, value) + ", not a string");
    out = text->text;
    return true;
  }
  static Value Write(WriteContext& ctx, const std::string& value) {
    return ctx.builder.String(value);
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static TypeRef Ref(WriteContext& ctx) {
    TypeRef inner = Codec<T>::Ref(ctx);
    // A primitive has no null of its own, so it is declared as Nullable`1 of itself. Other types
    // keep their plain declaration, and an absent value is written as null in either case.
    return detail::PrimitiveTraits<T>::kIs ? NullableRef(inner) : inner;
  }
  static bool Read(ReadContext& ctx, const Value& value, std::optional<T>& out) {
    if (IsNull(value)) {
      out.reset();
      return true;
    }
    // The optional is engaged before the inner read, so after a failure it holds a value that may
    // be only partly read.
    return Codec<T>::Read(ctx, value, out.emplace());
  }
  static Value Write(WriteContext& ctx, const std::optional<T>& value) {
    return value ? Codec<T>::Write(ctx, *value) : Value{};
  }
};

// List`1
template <class T>
struct Codec<std::vector<T>, std::enable_if_t<!detail::IsPair<T>::value>> {
  static TypeRef Ref(WriteContext& ctx) { return ListRef(Codec<T>::Ref(ctx)); }
  static bool Read(ReadContext& ctx, const Value& value, std::vector<T>& out) {
    const ClassNode* list = detail::CollectionAt(ctx, value, kListClass);
    if (!list || !ctx.Enter()) return false;
    Result<std::vector<Value>> items = ReadList(ctx.graph, *list);
    if (!items) return ctx.Fail(items.error().message);
    // The vector's former contents are replaced. When an element fails, the ones before it and the
    // failed one itself remain in out.
    out.clear();
    out.reserve(items.value().size());
    for (const Value& item : items.value()) {
      if (!Codec<T>::Read(ctx, item, out.emplace_back())) return ctx.Within("[]");
    }
    ctx.Leave();
    return true;
  }
  static Value Write(WriteContext& ctx, const std::vector<T>& list) {
    std::vector<Value> items;
    items.reserve(list.size());
    for (const T& item : list) items.push_back(Codec<T>::Write(ctx, item));
    // The key is the type of this Codec instantiation, so every element type has its own shape. It
    // is fetched after the elements are written, so the reference is not held across nested Write
    // calls, which may ask for shapes themselves.
    const ListShape& shape = ctx.Shared<ListShape>(&typeid(Codec), [&] {
      return ListShapeOf(Codec<T>::Ref(ctx));
    });
    return MakeList(ctx.builder, shape, std::move(items));
  }
};

// Dictionary`2, its entries in the order of the pairs.
template <class K, class V>
struct Codec<std::vector<std::pair<K, V>>> {
  static TypeRef Ref(WriteContext& ctx) {
    return DictionaryRef(Codec<K>::Ref(ctx), Codec<V>::Ref(ctx));
  }
  static bool Read(ReadContext& ctx, const Value& value, std::vector<std::pair<K, V>>& out) {
    const ClassNode* dictionary = detail::CollectionAt(ctx, value, kDictionaryClass);
    if (!dictionary || !ctx.Enter()) return false;
    Result<std::vector<std::pair<Value, Value>>> pairs = ReadDictionary(ctx.graph, *dictionary);
    if (!pairs) return ctx.Fail(pairs.error().message);
    out.clear();
    out.reserve(pairs.value().size());
    // Tolerance covers two things only: entries with a null key are skipped, and of entries with
    // equal keys the first is kept. A key or value of the wrong type fails either way.
    bool tolerant = ctx.binder.tolerantDictionaries();
    for (const auto& [key, item] : pairs.value()) {
      if (IsNull(key)) {
        if (!tolerant) return ctx.Fail("has a null key");
        continue;
      }
      std::pair<K, V>& entry = out.emplace_back();
      // The key is read first, and the value is not touched if that fails. The error path names
      // the entry by the raw key from the graph, since entry.first may not be filled in.
      if (!Codec<K>::Read(ctx, key, entry.first) || !Codec<V>::Read(ctx, item, entry.second)) {
        return ctx.Within(KeyStep(ctx, key));
      }
    }
    // Repeats are judged on the decoded C++ keys, after all entries are read, and so by the hash
    // and equality of K.
    std::vector<size_t> repeated = detail::RepeatedKeys(out);
    if (!repeated.empty() && !tolerant) {
      // Without tolerance no entry was skipped: the indices are those of the file's pairs.
      ctx.Fail("repeats a key");
      // Fail has to come first, as Within then adds the entry's key to the path of that error.
      return ctx.Within(KeyStep(ctx, pairs.value()[repeated.front()].first));
    }
    // Erasing from the highest index down keeps the remaining indices right: for 2 and 3, entry 3
    // goes first and entry 2 has not moved.
    for (size_t i = repeated.size(); i-- > 0;) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(repeated[i]));
    }
    ctx.Leave();
    return true;
  }
  // How the path of an error names an entry: by its key when that is a string.
  static std::string_view KeyStep(ReadContext& ctx, const Value& key) {
    const StringNode* text = ctx.graph.StringAt(key);
    // The view points into the graph's own string node, so it must not outlive that node.
    return text ? std::string_view(text->text) : std::string_view("[]");
  }
  // A repeated key is reported through the context, but the dictionary is still built and
  // returned, so the returned value alone does not show the error.
  static Value Write(WriteContext& ctx, const std::vector<std::pair<K, V>>& dictionary) {
    // The runtime could not read back a dictionary with a key twice.
    if (!detail::RepeatedKeys(dictionary).empty()) ctx.Fail("a dictionary holds a key twice");
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(dictionary.size());
    for (const auto& [key, item] : dictionary) {
      pairs.emplace_back(Codec<K>::Write(ctx, key), Codec<V>::Write(ctx, item));
    }
    // As with lists, the shape belongs to this pair of key and value types and is fetched once the
    // nested writes are done.
    const DictionaryShape& shape = ctx.Shared<DictionaryShape>(&typeid(Codec), [&] {
      return DictionaryShapeOf(Codec<K>::Ref(ctx), Codec<V>::Ref(ctx));
    });
    return MakeDictionary(ctx.builder, shape, std::move(pairs));
  }
};

// Bound records.
template <class T, class Enable>
struct Codec {
  // Looks the record up by its C++ type. The result is null when T was never bound, which Ref and
  // Write report.
  static const Binder::Binding* BindingOf(const Binder& binder) {
    return binder.Find(std::type_index(typeid(T)));
  }
  static TypeRef Ref(WriteContext& ctx) {
    const Binder::Binding* binding = BindingOf(ctx.binder);
    if (!binding) {
      ctx.Fail(std::string("a record type that was never bound (") + typeid(T).name() + ")");
      return RecordRef("?", ctx.binder.library());
    }
    return RecordRef(binding->className, ctx.binder.library());
  }
  static bool Read(ReadContext& ctx, const Value& value, T& out) {
    const ClassNode* object = ctx.graph.ClassAt(value);
    if (!object) return ctx.Fail("is " + detail::Describe(ctx.graph, value) + ", not an object");
    const ClassLayout& layout = ctx.graph.LayoutOf(*object);
    // The binding comes from the layout of the object in the graph, not from T, so the two can
    // disagree. The check below must precede binding->read, which gets out as an untyped pointer
    // and relies on it being a T.
    const Binder::Binding* binding = ctx.BindingOf(object->layout);
    if (!binding) {
      return ctx.Fail("is of class '" + layout.name +
                      "', which is not in the list of record types");
    }
    if (binding->type != std::type_index(typeid(T))) {
      return ctx.Fail("is of class '" + layout.name + "', bound to another record type");
    }
    if (!ctx.Enter()) return false;
    bool ok = binding->read(ctx, *object, &out);
    // Leave runs whether or not the members could be read, to match the Enter above.
    ctx.Leave();
    return ok;
  }
  static Value Write(WriteContext& ctx, const T& value) {
    const Binder::Binding* binding = BindingOf(ctx.binder);
    if (!binding) {
      ctx.Fail(std::string("a record type that was never bound (") + typeid(T).name() + ")");
      return {};
    }
    LayoutId layout = ctx.LayoutFor(*binding);
    std::vector<Value> values;
    // The binding must add one value per member, in the layout's order, because values are matched
    // to members by position. Nested records enter the graph here, before the object that refers
    // to them.
    binding->write(ctx, &value, values);
    return ctx.builder.Object(layout, std::move(values));
  }
};

}  // namespace glow::nrbf
