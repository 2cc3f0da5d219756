/*
 * Turns a decoded object graph into a JSON tree in two passes. Printer's constructor counts
 * references to learn which nodes are shared; Print then walks from the root, with Visitor
 * choosing the form of each value and Node, Items and Dictionary calling Print again for what they
 * hold. The shared set is fixed before printing starts, while the shown set grows during the walk,
 * so a Printer is good for one listing. A failure records a message and unwinds the recursion
 * through false returns.
 */
#include "tools/glowtrail-save/graph_json.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/io/nrbf_collections.h"
#include "engine/io/nrbf_type_name.h"
#include "engine/io/nrbf_utf8.h"

namespace {

namespace nrbf = glow::nrbf;
using Json = nlohmann::ordered_json;

// Bounds the recursion, since each level of nesting takes several stack frames. Cycles end through
// shown_ instead; this limit is for long chains without repeats. Depth 200 still prints and 201
// fails.
constexpr int kMaxDepth = 200;

// Widening 0.1f directly to double would print 0.10000000149011612; reading back its shortest text
// gives the double 0.1 instead. NaN and the infinities become strings because JSON has no numbers
// for them.
template <class F>
Json Number(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest text that reads back as the same float, so a float shows as "0.1".
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

class Printer {
 public:
  explicit Printer(const nrbf::Graph& graph) : graph_(graph) {
    // An object reached from more than one place is printed once with its id and named by
    // that id everywhere else.
    std::unordered_map<nrbf::NodeId, int> references{{graph.root, 1}};
    // The root starts at one for the caller's own reference, so a single member pointing back to
    // it makes it shared. Comparing with exactly 2 inserts each id once, however many more
    // references follow.
    auto count = [&](const nrbf::Value& value) {
      if (const auto* ref = std::get_if<nrbf::Ref>(&value); ref && ++references[ref->node] == 2) {
        shared_.insert(ref->node);
      }
    };
    for (const nrbf::Node& node : graph.nodes) {
      if (const auto* object = std::get_if<nrbf::ClassNode>(&node)) {
        for (const nrbf::Value& value : object->values) count(value);
      } else if (const auto* array = std::get_if<nrbf::ArrayNode>(&node)) {
        for (const nrbf::Value& value : array->items) count(value);
      }
    }
  }

  bool Print(const nrbf::Value& value, Json& out, int depth) {
    if (depth > kMaxDepth) return Fail("the graph nests more than " + std::to_string(kMaxDepth) + " deep");
    return std::visit(Visitor{*this, out, depth}, value);
  }

  const std::string& error() const { return error_; }

 private:
  struct Visitor {
    Printer& p;
    Json& out;
    int depth;
    bool operator()(std::monostate) { out = nullptr; return true; }
    bool operator()(bool v) { out = v; return true; }
    bool operator()(float v) { out = Number(v); return true; }
    bool operator()(double v) { out = Number(v); return true; }
    bool operator()(nrbf::Char v) {
      char32_t unit = v.unit;
      if (unit >= 0xD800 && unit <= 0xDFFF) {
        // A lone surrogate can't be encoded as valid UTF-8, so its code is printed as a number:
        // 0xD83D comes out as 55357.
        out = unsigned{unit};  // half of a pair: no text of its own
      } else {
        std::string text;
        glow::nrbf::AppendUtf8(text, unit);
        out = text;
      }
      return true;
    }
    bool operator()(const nrbf::Decimal& v) { out = v.ToString(); return true; }
    bool operator()(nrbf::TimeSpan v) { out = v.ticks; return true; }
    bool operator()(nrbf::DateTime v) { out = v.raw; return true; }
    bool operator()(nrbf::Ref r) { return p.Node(r.node, out, depth); }
    // Takes the integer types. The overloads above win for their own types because an exact
    // non-template match is preferred to a template.
    bool operator()(auto integer) { out = integer; return true; }
  };

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool Node(nrbf::NodeId id, Json& out, int depth) {
    // Ids index the node list directly, so an id past its end must be stopped before the lookup.
    if (id >= graph_.nodes.size()) return Fail("a reference to no object");
    const nrbf::Node& node = graph_.nodes[id];
    // Strings are handled before the shown_ test, so they are written out in full at each use and
    // never become a $ref.
    if (const auto* text = std::get_if<nrbf::StringNode>(&node)) {
      out = text->text;
      return true;
    }
    // Marking the object before its members are printed is what ends a cycle: an object that
    // reaches itself finds its id here and prints a $ref.
    if (!shown_.insert(id).second) {
      out = Json{{"$ref", id}};
      return true;
    }
    // A shared object carries its id: among its members, or beside the "$values" of an
    // array, list or dictionary, which have no members to hold it.
    const bool shared = shared_.contains(id);
    // Calling this already writes the $id wrapper into out, so it is called only once the contents
    // are known to be readable as a collection.
    auto body = [&]() -> Json& {
      if (!shared) return out;
      out = Json{{"$id", id}};
      return out["$values"];
    };
    if (const auto* array = std::get_if<nrbf::ArrayNode>(&node)) return Items(array->items, body(), depth);
    const auto& object = std::get<nrbf::ClassNode>(node);
    const nrbf::ClassLayout& layout = graph_.LayoutOf(object);
    std::string_view definition = nrbf::GenericDefinition(layout.name);
    if (definition == nrbf::kDictionaryClass) {
      // If the dictionary can't be read as one, control falls through and the object is printed by
      // its raw members. Lists below do the same.
      if (auto pairs = nrbf::ReadDictionary(graph_, object)) return Dictionary(pairs.value(), body(), depth);
    } else if (definition == nrbf::kListClass) {
      if (auto items = nrbf::ReadList(graph_, object)) return Items(items.value(), body(), depth);
    }
    out = Json::object();
    if (shared) out["$id"] = id;
    for (size_t i = 0; i < layout.members.size() && i < object.values.size(); ++i) {
      // ordered_json keeps members in a vector, so adding one can move the others. The reference
      // passed here is finished with before the next member is added.
      if (!Print(object.values[i], out[layout.members[i].name], depth + 1)) return false;
    }
    return true;
  }

  bool Items(const std::vector<nrbf::Value>& items, Json& out, int depth) {
    out = Json::array();
    for (const nrbf::Value& item : items) {
      if (!Print(item, out.emplace_back(), depth + 1)) return false;
    }
    return true;
  }

  bool Dictionary(const std::vector<std::pair<nrbf::Value, nrbf::Value>>& pairs, Json& out, int depth) {
    // An object needs distinct string keys. Two entries under "a" would overwrite each other, so a
    // repeated or non-string key switches the whole dictionary to key/value pairs. An empty
    // dictionary prints as an empty object.
    std::set<std::string> keys;
    bool byText = true;
    for (const auto& [key, value] : pairs) {
      const nrbf::StringNode* text = graph_.StringAt(key);
      byText = byText && text && keys.insert(text->text).second;
    }
    out = byText ? Json::object() : Json::array();
    for (const auto& [key, value] : pairs) {
      if (byText) {
        if (!Print(value, out[graph_.StringAt(key)->text], depth + 1)) return false;
        continue;
      }
      Json& pair = out.emplace_back(Json::object());
      // The || finishes printing the key before "value" is added, which could otherwise move the
      // slot being written.
      if (!Print(key, pair["key"], depth + 1) || !Print(value, pair["value"], depth + 1)) return false;
    }
    return true;
  }

  const nrbf::Graph& graph_;
  std::unordered_set<nrbf::NodeId> shared_;
  std::unordered_set<nrbf::NodeId> shown_;
  std::string error_;
};

}  // namespace

// On failure out may hold a partly built tree, so callers should use it only when this returns
// true.
bool GraphToJson(const nrbf::Graph& graph, Json& out, std::string& error) {
  Printer printer(graph);
  if (printer.Print(nrbf::Ref{graph.root}, out, 0)) return true;
  error = printer.error();
  return false;
}
