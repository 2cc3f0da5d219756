// The serialized forms of the runtime's generic collections, exactly as its BinaryFormatter
// writes them:
//   Dictionary`2: Version, Comparer (the key type's GenericEqualityComparer`1, one object
//     shared by all dictionaries of a graph), HashSize (the bucket count, a prime) and, unless
//     empty, KeyValuePairs: an array of KeyValuePair`2 structs with "key" and "value".
//   List`1: _items (an array as long as the list's capacity), _size, _version.
// The numbers are those of a collection filled by one Add per entry.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/nrbf_builder.h"
#include "engine/io/nrbf_result.h"
#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
inline constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kPairClass = "System.Collections.Generic.KeyValuePair`2";

// A type as the format names it: how a member holding it is declared, and its
// library-qualified name as it appears among a generic type's arguments.
struct TypeRef {
  TypeInfo declared;
  std::string qualifiedName;  // "System.String, mscorlib, ..." or "LevelData, Assembly-CSharp, ..."
};

TypeRef PrimitiveRef(PrimitiveType type);
TypeRef StringRef();
TypeRef RecordRef(const std::string& className, const std::string& library);
TypeRef ListRef(const TypeRef& element);
TypeRef DictionaryRef(const TypeRef& key, const TypeRef& value);
// The runtime's Nullable`1 of a primitive.
TypeRef NullableRef(const TypeRef& primitive);

// The runtime's growth: a list's capacity and a dictionary's bucket count after `count` Adds.
int32_t ListCapacity(size_t count);
int32_t DictionaryHashSize(size_t count);

// What the records of a collection of given element types look like: the type names are
// long, so a writer works them out once and reuses them for every collection of those types.
struct ListShape {
  TypeInfo element;
  ClassLayout list;
  Value unused;  // what the slots past the size hold
};
struct DictionaryShape {
  std::string comparer;     // the key type's equality comparer class
  ClassLayout pair;         // KeyValuePair`2
  ClassLayout empty, full;  // the dictionary without entries, and with KeyValuePairs
};
ListShape ListShapeOf(const TypeRef& element);
DictionaryShape DictionaryShapeOf(const TypeRef& key, const TypeRef& value);

Value MakeList(GraphBuilder& builder, const ListShape& shape, std::vector<Value> items);
Value MakeList(GraphBuilder& builder, const TypeRef& element, std::vector<Value> items);
Value MakeDictionary(GraphBuilder& builder, const DictionaryShape& shape,
                     std::vector<std::pair<Value, Value>> pairs);
Value MakeDictionary(GraphBuilder& builder, const TypeRef& key, const TypeRef& value,
                     std::vector<std::pair<Value, Value>> pairs);

// The entries of a list or dictionary object (the caller has checked its class). Errors
// name what in the object's shape is wrong.
Result<std::vector<Value>> ReadList(const Graph& graph, const ClassNode& list);
Result<std::vector<std::pair<Value, Value>>> ReadDictionary(const Graph& graph,
                                                            const ClassNode& dictionary);

}  // namespace glow::nrbf
