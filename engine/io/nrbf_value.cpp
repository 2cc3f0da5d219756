/*
 * Implements the value model: decimal text conversion, building and looking up graph nodes, and
 * the check of a value against its declared type. The Add methods append to the graph's tables and
 * return the new index as the id, and the typed views resolve a Ref back to its node. Mismatch
 * builds on the same references to say whether a value may stand in a member or array element.
 */
#include "engine/io/nrbf_value.h"

#include <algorithm>

namespace glow::nrbf {

namespace {

// The mantissa as three 32-bit words, low first, for the digit loops below.
struct Words {
  uint32_t w[3];
};

// Divides in place by 10 and returns the remainder.
uint32_t DivideBy10(Words& m) {
  uint64_t rest = 0;
  for (int i = 2; i >= 0; --i) {
    // The remainder is at most 9, so part / 10 is below 2^32 and fits back into the word.
    uint64_t part = (rest << 32) | m.w[i];
    m.w[i] = static_cast<uint32_t>(part / 10);
    rest = part % 10;
  }
  return static_cast<uint32_t>(rest);
}

// m = m * 10 + digit; false when the result does not fit 96 bits.
bool MultiplyAdd(Words& m, uint32_t digit) {
  uint64_t carry = digit;
  for (uint32_t& word : m.w) {
    // The carry stays at 9 or less, as (2^32 - 1) * 10 + 9 is just below 10 * 2^32. A carry left
    // after the top word means overflow.
    uint64_t part = uint64_t{word} * 10 + carry;
    word = static_cast<uint32_t>(part);
    carry = part >> 32;
  }
  return carry == 0;
}

}  // namespace

std::string Decimal::ToString() const {
  Words m{{lo, mid, hi}};
  std::string digits;
  // Digits come out lowest first and are reversed below. The loop runs at least once so that zero
  // gives "0". Padding up to scale + 1 digits leaves one before the point: mantissa 5 with scale 2
  // becomes "005" and then "0.05".
  do {
    digits.push_back(static_cast<char>('0' + DivideBy10(m)));
  } while (m.w[0] != 0 || m.w[1] != 0 || m.w[2] != 0);
  while (digits.size() <= scale) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  Decimal result;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    result.negative = true;
    ++i;
  }
  size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  size_t intDigits = i - intStart;
  // Refuses ".5" and "00.5" but takes "0.5", where the zero is the only integer digit.
  if (intDigits == 0 || (intDigits > 1 && text[intStart] == '0')) return std::nullopt;
  size_t fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    size_t fracStart = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    fracDigits = i - fracStart;
    if (fracDigits == 0) return std::nullopt;
  }
  if (i != text.size() || fracDigits > 28) return std::nullopt;
  Words m{{0, 0, 0}};
  // The syntax is already checked, so this pass only skips the sign and the point. "-12.50" gives
  // mantissa 1250, with the point kept as scale 2.
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    if (!MultiplyAdd(m, static_cast<uint32_t>(c - '0'))) return std::nullopt;
  }
  result.lo = m.w[0];
  result.mid = m.w[1];
  result.hi = m.w[2];
  result.scale = static_cast<uint8_t>(fracDigits);
  return result;
}

int ClassLayout::Find(std::string_view member) const {
  for (size_t i = 0; i < members.size(); ++i) {
    // With duplicate names the first member wins.
    if (members[i].name == member) return static_cast<int>(i);
  }
  return -1;
}

NodeId Graph::AddString(std::string text) {
  // Growing the table can move its nodes, so pointers obtained from StringAt, ClassAt or ArrayAt
  // do not survive an Add call; ids do.
  nodes.emplace_back(StringNode{std::move(text)});
  return static_cast<NodeId>(nodes.size() - 1);
}

LayoutId Graph::AddLayout(ClassLayout layout) {
  layouts.push_back(std::move(layout));
  return static_cast<LayoutId>(layouts.size() - 1);
}

NodeId Graph::AddClass(LayoutId layout, std::vector<Value> values, bool valueType) {
  nodes.emplace_back(ClassNode{layout, std::move(values), valueType});
  return static_cast<NodeId>(nodes.size() - 1);
}

NodeId Graph::AddArray(ArrayNode array) {
  nodes.emplace_back(std::move(array));
  return static_cast<NodeId>(nodes.size() - 1);
}

namespace {

template <class T>
const T* NodeAt(const Graph& graph, const Value& value) {
  const Ref* ref = std::get_if<Ref>(&value);
  // A reference beyond the table gives null, just like a value of another kind.
  if (!ref || ref->node >= graph.nodes.size()) return nullptr;
  return std::get_if<T>(&graph.nodes[ref->node]);
}

}  // namespace

const StringNode* Graph::StringAt(const Value& value) const {
  return NodeAt<StringNode>(*this, value);
}
const ClassNode* Graph::ClassAt(const Value& value) const {
  return NodeAt<ClassNode>(*this, value);
}
const ArrayNode* Graph::ArrayAt(const Value& value) const {
  return NodeAt<ArrayNode>(*this, value);
}

const Value* Graph::Member(const ClassNode& object, std::string_view member) const {
  // LayoutOf indexes the table unchecked, so the object's layout id must be valid. A missing
  // value, by contrast, gives null.
  int index = LayoutOf(object).Find(member);
  if (index < 0 || static_cast<size_t>(index) >= object.values.size()) return nullptr;
  return &object.values[static_cast<size_t>(index)];
}

// The text is the end of a sentence whose subject the caller supplies, as in "member 'x' is
// declared a string but holds something else".
const char* Mismatch(const Graph& graph, const TypeInfo& type, const Value& value) {
  const Ref* ref = std::get_if<Ref>(&value);
  // Tested before the declared kind, so a dangling reference is refused even where anything else
  // may stand.
  if (ref && ref->node >= graph.nodes.size()) return "refers to a node the graph does not have";
  const Node* node = ref ? &graph.nodes[ref->node] : nullptr;
  PrimitiveType primitive = PrimitiveOf(value);
  // Compares the element's kind and primitive type for the three array kinds; null passes.
  auto arrayOf = [&](BinaryType kind, PrimitiveType element) -> const char* {
    if (IsNull(value)) return nullptr;
    const ArrayNode* array = node ? std::get_if<ArrayNode>(node) : nullptr;
    if (!array) return "is declared an array but holds something else";
    if (array->element.kind != kind || array->element.primitive != element) {
      return "holds an array of another element type than declared";
    }
    return nullptr;
  };
  switch (type.kind) {
    case BinaryType::Primitive:
      // Needed before the comparison: nulls and references have the primitive type None, so a
      // declared None would accept them.
      if (!IsValuePrimitive(type.primitive)) return "is declared with no valid primitive type";
      return primitive == type.primitive ? nullptr : "holds another value than its primitive type";
    case BinaryType::String:
      if (IsNull(value) || (node && std::holds_alternative<StringNode>(*node))) return nullptr;
      return "is declared a string but holds something else";
    case BinaryType::Object:
      return nullptr;
    case BinaryType::SystemClass:
    case BinaryType::Class:
      // The runtime declares such a member by what it held when written: a field of an
      // interface type holding a string says "System.String", a nullable one holds the bare
      // primitive. So anything may stand here, as for Object.
      return nullptr;
    case BinaryType::ObjectArray:
      return arrayOf(BinaryType::Object, PrimitiveType::None);
    case BinaryType::StringArray:
      return arrayOf(BinaryType::String, PrimitiveType::None);
    case BinaryType::PrimitiveArray:
      if (!IsValuePrimitive(type.primitive)) return "is declared with no valid primitive type";
      return arrayOf(BinaryType::Primitive, type.primitive);
  }
  return "has an unknown declared type";
}

}  // namespace glow::nrbf
