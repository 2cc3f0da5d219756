// The value model of one object graph: a table of nodes (strings, class objects, arrays) that
// values point into by index, so shared objects and cycles are plain data.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/nrbf_types.h"

namespace glow::nrbf {

using NodeId = uint32_t;
using LayoutId = uint32_t;

// One UTF-16 code unit, as the runtime's char is.
struct Char {
  char16_t unit = 0;
  bool operator==(const Char&) const = default;
};

// 100-nanosecond ticks.
struct TimeSpan {
  int64_t ticks = 0;
  bool operator==(const TimeSpan&) const = default;
};

// The runtime's raw date: ticks in the low 62 bits, the kind (unspecified, UTC, local) in the
// top two.
struct DateTime {
  uint64_t raw = 0;
  bool operator==(const DateTime&) const = default;
};

// The runtime's 96-bit decimal: value = (-1 if negative) * mantissa / 10^scale. The wire
// form is its invariant text ("-12.50"); trailing zeros are part of the value's scale.
struct Decimal {
  uint32_t lo = 0, mid = 0, hi = 0;
  uint8_t scale = 0;  // 0..28
  bool negative = false;
  bool operator==(const Decimal&) const = default;

  std::string ToString() const;
  // Only the canonical text the runtime writes: [-]digits[.digits], no leading zeros.
  static std::optional<Decimal> Parse(std::string_view text);
};

// A pointer into the graph's node table.
struct Ref {
  NodeId node = 0;
  bool operator==(const Ref&) const = default;
};

// A member or array element: null, a primitive of one of the format's types, or a node.
using Value =
    std::variant<std::monostate, bool, uint8_t, int8_t, Char, int16_t, uint16_t, int32_t, uint32_t,
                 int64_t, uint64_t, float, double, Decimal, TimeSpan, DateTime, Ref>;

// The primitive type a value holds; None for null and references.
inline PrimitiveType PrimitiveOf(const Value& value) {
  // In the order of the Value alternatives.
  static constexpr PrimitiveType kTypes[] = {
      PrimitiveType::None,     PrimitiveType::Boolean, PrimitiveType::Byte,
      PrimitiveType::SByte,    PrimitiveType::Char,    PrimitiveType::Int16,
      PrimitiveType::UInt16,   PrimitiveType::Int32,   PrimitiveType::UInt32,
      PrimitiveType::Int64,    PrimitiveType::UInt64,  PrimitiveType::Single,
      PrimitiveType::Double,   PrimitiveType::Decimal, PrimitiveType::TimeSpan,
      PrimitiveType::DateTime, PrimitiveType::None};
  static_assert(std::size(kTypes) == std::variant_size_v<Value>);
  return kTypes[value.index()];
}
inline bool IsNull(const Value& value) { return value.index() == 0; }

// The declared type of a member or of an array's elements.
struct TypeInfo {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::string library;                            // Class: the library's name

  bool operator==(const TypeInfo&) const = default;

  static TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static TypeInfo SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
  }
  static TypeInfo Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  static TypeInfo ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
  static TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, {}}; }
  static TypeInfo PrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}, {}};
  }
};

struct MemberInfo {
  std::string name;
  TypeInfo type;
  bool operator==(const MemberInfo&) const = default;
};

// What a class record says once for all objects of that class.
struct ClassLayout {
  std::string
      name;  // full type name, e.g. "LevelData" or "System.Collections.Generic.List`1[[...]]"
  std::string library;  // library name; empty for the runtime's own classes (system classes)
  std::vector<MemberInfo> members;
  bool operator==(const ClassLayout&) const = default;

  bool IsSystem() const { return library.empty(); }
  // Index of the member of that name, or -1.
  int Find(std::string_view member) const;
};

struct StringNode {
  std::string text;  // UTF-8
};

struct ClassNode {
  LayoutId layout = 0;
  std::vector<Value> values;  // one per member of the layout, in its order
  // A value-type object (a struct such as KeyValuePair) is written inside the record that
  // holds it rather than as a record of its own.
  bool valueType = false;
};

struct ArrayNode {
  BinaryArrayType shape = BinaryArrayType::Single;
  std::vector<int32_t> lengths{0};   // one per dimension
  std::vector<int32_t> lowerBounds;  // empty, or one per dimension for the offset shapes
  TypeInfo element;
  std::vector<Value> items;  // row-major, product of lengths
};

using Node = std::variant<StringNode, ClassNode, ArrayNode>;

struct Graph {
  std::vector<Node> nodes;
  std::vector<ClassLayout> layouts;
  NodeId root = 0;

  NodeId AddString(std::string text);
  LayoutId AddLayout(ClassLayout layout);
  NodeId AddClass(LayoutId layout, std::vector<Value> values, bool valueType = false);
  NodeId AddArray(ArrayNode array);

  // Typed views of a value; null when the value is not a reference to a node of that kind.
  const StringNode* StringAt(const Value& value) const;
  const ClassNode* ClassAt(const Value& value) const;
  const ArrayNode* ArrayAt(const Value& value) const;
  const ClassLayout& LayoutOf(const ClassNode& object) const { return layouts[object.layout]; }
  // The member of that name, or null when the class has none.
  const Value* Member(const ClassNode& object, std::string_view member) const;
};

// Why a value cannot stand where `type` is declared, or null if it can. Shared by the reader
// (which checks what a file holds) and the writer (which checks what a caller built).
const char* Mismatch(const Graph& graph, const TypeInfo& type, const Value& value);

}  // namespace glow::nrbf
