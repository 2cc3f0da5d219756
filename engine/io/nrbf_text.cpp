/*
 * Renders a value, a type or a whole graph as readable text. The graph form prints the root, then
 * each node under its index, and uses the other two ToText overloads for types and contents. A
 * reference prints as # and the index of its node and is not followed, so cycles cause no
 * recursion.
 */
#include "engine/io/nrbf_text.h"

#include <cstdio>

namespace glow::nrbf {

namespace {

// Puts a backslash before quotes and backslashes and writes bytes below 0x20 as codes, so a
// newline becomes \x0a and the text stays on one line. The unsigned cast matters: where char is
// signed, UTF-8 bytes from 0x80 up would be negative and be taken for control characters.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(c));
      out += code;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

// The format must match T as passed to a variadic function, which is why callers convert to
// unsigned or double first. The longest %.17g result, such as -1.7976931348623157e+308, has 24
// characters and fits.
template <class T>
std::string Formatted(const char* format, T value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string ToText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(uint8_t v) const { return std::to_string(v); }
    std::string operator()(int8_t v) const { return std::to_string(v); }
    std::string operator()(Char v) const { return Formatted("U+%04X", unsigned{v.unit}); }
    std::string operator()(int16_t v) const { return std::to_string(v); }
    std::string operator()(uint16_t v) const { return std::to_string(v); }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(uint32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(uint64_t v) const { return std::to_string(v); }
    // Nine significant digits tell any two floats apart, as 17 do for doubles: 0.1f prints as
    // 0.100000001.
    std::string operator()(float v) const { return Formatted("%.9g", double{v}); }
    std::string operator()(double v) const { return Formatted("%.17g", v); }
    std::string operator()(const Decimal& v) const { return v.ToString() + "m"; }
    std::string operator()(TimeSpan v) const { return "timespan " + std::to_string(v.ticks); }
    std::string operator()(DateTime v) const { return "datetime " + std::to_string(v.raw); }
    std::string operator()(Ref v) const { return "#" + std::to_string(v.node); }
  };
  return std::visit(Visitor{}, value);
}

std::string ToText(const TypeInfo& type) {
  std::string text(Name(type.kind));
  if (type.kind == BinaryType::Primitive || type.kind == BinaryType::PrimitiveArray) {
    text += " " + std::string(Name(type.primitive));
  }
  if (type.kind == BinaryType::SystemClass || type.kind == BinaryType::Class) {
    text += " " + Quoted(type.className);
  }
  if (type.kind == BinaryType::Class) text += " in " + Quoted(type.library);
  return text;
}

std::string ToText(const Graph& graph) {
  std::string out = "root #" + std::to_string(graph.root) + "\n";
  for (size_t n = 0; n < graph.nodes.size(); ++n) {
    out += "#" + std::to_string(n) + " ";
    const Node& node = graph.nodes[n];
    if (const auto* string = std::get_if<StringNode>(&node)) {
      out += "string " + Quoted(string->text) + "\n";
    } else if (const auto* object = std::get_if<ClassNode>(&node)) {
      const ClassLayout& layout = graph.layouts[object->layout];
      out += std::string(object->valueType ? "struct " : "class ") + Quoted(layout.name);
      if (!layout.IsSystem()) out += " in " + Quoted(layout.library);
      out += "\n";
      // Stops at the shorter of the two lists, so a node with fewer values than its layout has
      // members still prints.
      for (size_t i = 0; i < layout.members.size() && i < object->values.size(); ++i) {
        out += "  " + layout.members[i].name + " (" + ToText(layout.members[i].type) +
               ") = " + ToText(object->values[i]) + "\n";
      }
    } else {
      const auto& array = std::get<ArrayNode>(node);
      out += "array " + std::string(Name(array.shape)) + " [";
      for (size_t d = 0; d < array.lengths.size(); ++d) {
        if (d) out += ",";
        // A lower bound of -1 with length 3 prints as -1:3. If there are bounds at all, there must
        // be one for each length.
        if (!array.lowerBounds.empty()) out += std::to_string(array.lowerBounds[d]) + ":";
        out += std::to_string(array.lengths[d]);
      }
      out += "] of " + ToText(array.element) + "\n";
      for (size_t i = 0; i < array.items.size(); ++i) {
        // The index is the position in items, not one per dimension: a 3 by 4 array counts from 0
        // to 11.
        out += "  [" + std::to_string(i) + "] = " + ToText(array.items[i]) + "\n";
      }
    }
  }
  return out;
}

}  // namespace glow::nrbf
