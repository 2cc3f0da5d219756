/*
 * Turns a graph into the bytes of a .NET binary object-graph stream. Write first runs CheckGraph,
 * so that Writer can index nodes, layouts and values without checking again. Run then writes the
 * header, takes nodes from a queue and closes with MessageEnd; a node that is not written in place
 * goes out as a reference and joins the queue when first met. One counter numbers objects, strings
 * and libraries in the order of lookup, so moving a call to Assign, NeedLibrary or Next changes
 * the ids in the output. Both steps report trouble by throwing WriteFailure, which Write turns
 * into an Error.
 */
#include "engine/io/nrbf_writer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/io/nrbf_utf8.h"

namespace glow::nrbf {

namespace {

struct WriteFailure {
  std::string message;
};

// Never returns, so code after a failed check can rely on the tested condition.
[[noreturn]] void Fail(std::string message) { throw WriteFailure{std::move(message)}; }

std::string NodeName(NodeId node) { return "node #" + std::to_string(node); }

// A type is valid when the extra data its kind needs is present. Class needs a library because
// NeedLibrary takes an empty name for the runtime's own and records nothing, which would leave
// AdditionalInfo without an id to write.
bool ValidType(const TypeInfo& type) {
  switch (type.kind) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return IsValuePrimitive(type.primitive);
    case BinaryType::SystemClass:
      return !type.className.empty();
    case BinaryType::Class:
      return !type.className.empty() && !type.library.empty();
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      return true;
  }
  return false;
}

void CheckGraph(const Graph& graph) {
  // An empty graph fails here too, as root 0 is not below a size of 0.
  if (graph.root >= graph.nodes.size()) Fail("the root is not a node of the graph");
  // Layouts come first because the node checks below compare values with member types that must
  // already be valid.
  for (const ClassLayout& layout : graph.layouts) {
    if (layout.name.empty()) Fail("a class without a name");
    for (const MemberInfo& member : layout.members) {
      if (!ValidType(member.type)) {
        Fail("member '" + member.name + "' of '" + layout.name + "' has an invalid type");
      }
    }
  }
  for (NodeId n = 0; n < graph.nodes.size(); ++n) {
    const Node& node = graph.nodes[n];
    if (const auto* object = std::get_if<ClassNode>(&node)) {
      if (object->layout >= graph.layouts.size()) Fail(NodeName(n) + " has no valid layout");
      const ClassLayout& layout = graph.layouts[object->layout];
      // WriteClass walks members and values with one index, so the counts must agree.
      if (object->values.size() != layout.members.size()) {
        Fail(NodeName(n) + " has " + std::to_string(object->values.size()) + " values for " +
             std::to_string(layout.members.size()) + " members of '" + layout.name + "'");
      }
      for (size_t i = 0; i < layout.members.size(); ++i) {
        const MemberInfo& member = layout.members[i];
        // Most members are primitives of their declared type (checked valid above).
        if (member.type.kind == BinaryType::Primitive &&
            PrimitiveOf(object->values[i]) == member.type.primitive) {
          continue;
        }
        // This also refuses references beyond the node table, which lets WriteValue and LibraryOf
        // index it directly.
        if (const char* why = Mismatch(graph, member.type, object->values[i])) {
          Fail("member '" + member.name + "' of '" + layout.name + "' (" + NodeName(n) + ") " +
               why);
        }
      }
    } else if (const auto* array = std::get_if<ArrayNode>(&node)) {
      size_t rank = array->lengths.size();
      bool rectangular = array->shape == BinaryArrayType::Rectangular ||
                         array->shape == BinaryArrayType::RectangularOffset;
      // The comparison as a number catches a shape outside the enumeration. Lengths {2, 3} pass
      // only with one of the two rectangular shapes.
      if (static_cast<uint8_t>(array->shape) >
              static_cast<uint8_t>(BinaryArrayType::RectangularOffset) ||
          rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
        Fail(NodeName(n) + " is an array of an invalid shape or rank");
      }
      // WriteArray writes whatever bounds are present without a count, so their number must follow
      // from shape and rank.
      if (array->lowerBounds.size() != (HasLowerBounds(array->shape) ? rank : 0)) {
        Fail(NodeName(n) + " has lower bounds that do not match its shape");
      }
      uint64_t count = 1;
      for (int32_t length : array->lengths) {
        if (length < 0) Fail(NodeName(n) + " has a negative length");
        // Testing after each factor keeps the product from wrapping: both operands are at most
        // 2^31-1, so it stays below 2^62.
        count *= static_cast<uint64_t>(length);
        if (count > 0x7FFFFFFF) Fail(NodeName(n) + " has more than 2^31-1 elements");
      }
      if (count != array->items.size()) {
        Fail(NodeName(n) + " holds " + std::to_string(array->items.size()) +
             " items for lengths that make " + std::to_string(count));
      }
      if (!ValidType(array->element)) Fail(NodeName(n) + " has an invalid element type");
      const TypeInfo& element = array->element;
      for (size_t i = 0; i < array->items.size(); ++i) {
        // A null or a reference in a primitive array has the primitive type None, fails this test
        // and is refused by Mismatch.
        if (element.kind == BinaryType::Primitive &&
            PrimitiveOf(array->items[i]) == element.primitive) {
          continue;
        }
        if (const char* why = Mismatch(graph, element, array->items[i])) {
          Fail("element " + std::to_string(i) + " of " + NodeName(n) + " " + why);
        }
      }
    }
  }
}

// Where a value is written: a class member, an item of a single-dimension array (whose nulls
// the runtime gathers into runs) or an item of another array (each null on its own).
enum class Place { Member, SingleArrayItem, OtherArrayItem };

// Holds the state of one write and serves for a single Run, which moves the buffer out and leaves
// the ids assigned. It keeps references to the graph and the options, so both must outlive it, and
// it expects a graph that has passed CheckGraph.
class Writer {
  // The id is negative when the class was first written as a struct in place; the layout tells
  // which members that record described.
  struct WrittenClass {
    int32_t id;
    LayoutId layout;
  };
  struct Queued {
    NodeId node;
    bool raw;
  };

 public:
  Writer(const Graph& graph, const WriteOptions& options)
      : graph_(graph),
        options_(options),
        ids_(graph.nodes.size(), 0),
        onStack_(graph.nodes.size(), false) {}

  std::vector<uint8_t> Run() {
    // Only a first estimate: Room grows the buffer when needed, and the resize after MessageEnd
    // cuts it to the bytes used.
    out_.resize(256 + graph_.nodes.size() * 32);
    bool isNew;
    // The header carries the root's id, so the root is looked up before anything is written and
    // gets number 1.
    int32_t rootId = Assign(graph_.root, isNew);
    U8(RecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    queue_.push_back({graph_.root, true});
    // First in, first out. A node joins the queue only when it gets its id, so cycles end and long
    // reference chains do not deepen the call stack.
    while (!queue_.empty()) {
      // Copied out before the pop, since WriteNode may add to the queue.
      auto [node, raw] = queue_.front();
      queue_.pop_front();
      WriteNode(node, ids_[node], raw);
    }
    U8(RecordType::MessageEnd);
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  // --- ids, as the runtime hands them out ------------------------------------------------------
  // One counter serves objects, strings and libraries; every lookup of an object that is not
  // the one looked up just before takes a number, even when the object already has an id.
  // Structs written in place get the negated number.

  static constexpr uint64_t kNoToken = ~uint64_t{0};
  // Node ids have 32 bits, so a token from 2^32 upwards cannot equal one.
  static constexpr uint64_t kLibraryToken = uint64_t{1} << 32;

  int32_t Next() {
    // The counter has 64 bits and can step past the limit without overflowing before this test.
    if (counter_ > 0x7FFFFFFF) Fail("the graph needs more than 2^31-1 object ids");
    return static_cast<int32_t>(counter_++);
  }

  // Looking up A, B, A and then C gives 1, 2, 1 and 4: the second A uses up number 3 but keeps its
  // first id. A second A directly after the first would take no number.
  int32_t Assign(NodeId node, bool& isNew) {
    isNew = false;
    if (node == previous_) return previousId_;
    int32_t candidate = Next();
    if (ids_[node] == 0) {
      ids_[node] = candidate;
      isNew = true;
    }
    previous_ = node;
    previousId_ = ids_[node];
    return ids_[node];
  }

  // Returns the library's id and writes its record on first use, so it must run before the record
  // that names the library. The empty name stands for the runtime's own classes and gives 0.
  int32_t NeedLibrary(const std::string& library) {
    if (library.empty()) return 0;
    if (lastLibrary_ && *lastLibrary_ == library) return lastLibraryId_;
    auto found = libraries_.find(library);
    if (found != libraries_.end()) {
      // Points at the map's key, which stays in place when the map grows.
      lastLibrary_ = &found->first;
      lastLibraryId_ = found->second;
      return found->second;
    }
    int32_t id = Next();
    // A new library counts as the latest lookup, so the object looked up before it takes a fresh
    // number next time. A library already known leaves previous_ alone.
    previous_ = kLibraryToken + libraries_.size();
    previousId_ = id;
    libraries_.emplace(library, id);
    // Nulls held back belong to earlier array items and must precede this record.
    FlushNulls();
    U8(RecordType::BinaryLibrary);
    I32(id);
    Text(library);
    return id;
  }

  static const std::string& LibraryOf(const TypeInfo& type) {
    // A static string, so that the returned reference stays valid.
    static const std::string kSystem;
    return type.kind == BinaryType::Class ? type.library : kSystem;
  }

  const std::string& LibraryOf(const Value& value) const {
    static const std::string kSystem;
    const Ref* ref = std::get_if<Ref>(&value);
    if (!ref) return kSystem;
    const Node& node = graph_.nodes[ref->node];
    // An object belongs to the library of its class; an array, in the next line, to that of its
    // element type.
    if (const auto* object = std::get_if<ClassNode>(&node)) return graph_.LayoutOf(*object).library;
    if (const auto* array = std::get_if<ArrayNode>(&node)) return LibraryOf(array->element);
    return kSystem;
  }

  // --- bytes -----------------------------------------------------------------------------------

  // The output is written through a cursor into room made ahead, not appended byte by byte.
  uint8_t* Room(size_t size) {
    // Takes the larger of double the size and what is needed: 256 bytes with 250 used and 1000
    // asked become 1250. The returned pointer holds only until the next call, as resizing may move
    // the buffer.
    if (out_.size() - used_ < size) out_.resize(std::max(2 * out_.size(), used_ + size));
    uint8_t* at = out_.data() + used_;
    used_ += size;
    return at;
  }
  void Bytes(const void* data, size_t size) {
    // An empty text may have a null data pointer, which memcpy must not be given.
    if (size) std::memcpy(Room(size), data, size);
  }
  template <class T>
  void Raw(T value) {
    // Copies the host's byte order, which is the format's on a little-endian machine.
    std::memcpy(Room(sizeof(T)), &value, sizeof(T));
  }
  void U8(RecordType type) { *Room(1) = static_cast<uint8_t>(type); }
  void U8(uint8_t value) { *Room(1) = value; }
  void I32(int32_t value) { Raw(value); }

  void Text(std::string_view text) {
    // Declared outside the if, because text may refer to it until the end of the method.
    std::string copy;
    if (!IsValidUtf8(text)) {
      copy = SanitizeUtf8(text);
      text = copy;
    }
    // The length counts bytes after any replacement, seven bits at a time with the low ones first
    // and the top bit set while more follow: 300 is written as AC 02. The do loop gives an empty
    // text its single zero byte.
    auto length = static_cast<uint32_t>(text.size());
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      U8(static_cast<uint8_t>(length ? byte | 0x80 : byte));
    } while (length);
    Bytes(text.data(), text.size());
  }

  // Expects items that all hold a Char, as CheckGraph ensures. The array's length on the wire
  // counts UTF-16 units, not the bytes written here.
  void CharUnits(const std::vector<Value>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
      char32_t unit = std::get<Char>(items[i]).unit;
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < items.size()) {
        char32_t low = std::get<Char>(items[i + 1]).unit;
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
          // stays as it is, and AppendUtf8 turns it into U+FFFD.
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
      AppendUtf8(text, unit);
    }
    Bytes(text.data(), text.size());
  }

  // Writes the bare value. Its type is known from the class or array record, or from the type byte
  // WriteValue puts before a boxed one.
  void Primitive(const Value& value) {
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Ref>) {
            // not primitives: the callers never pass them here
          } else if constexpr (std::is_same_v<T, bool>) {
            U8(uint8_t{v});
          } else if constexpr (std::is_same_v<T, Char>) {
            std::string text;
            AppendUtf8(text, v.unit);
            Bytes(text.data(), text.size());
          } else if constexpr (std::is_same_v<T, Decimal>) {
            Text(v.ToString());
          } else if constexpr (std::is_same_v<T, TimeSpan>) {
            Raw(v.ticks);
          } else if constexpr (std::is_same_v<T, DateTime>) {
            Raw(v.raw);
          } else {
            Raw(v);
          }
        },
        value);
  }

  // Writes the pending run of nulls in its shortest form: 1 as ObjectNull, 255 with a one-byte
  // count, 256 with a four-byte count. It has to run before any other record, or the nulls would
  // land behind later items.
  void FlushNulls() {
    if (nulls_ == 0) return;
    if (nulls_ == 1) {
      U8(RecordType::ObjectNull);
    } else if (nulls_ < 256) {
      U8(RecordType::ObjectNullMultiple256);
      U8(static_cast<uint8_t>(nulls_));
    } else {
      U8(RecordType::ObjectNullMultiple);
      I32(static_cast<int32_t>(nulls_));
    }
    nulls_ = 0;
  }

  void TypeKinds(const TypeInfo& type) { U8(static_cast<uint8_t>(type.kind)); }

  // Writes what the kind byte leaves open; kinds that need nothing more write nothing.
  void AdditionalInfo(const TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        U8(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        Text(type.className);
        break;
      case BinaryType::Class:
        Text(type.className);
        // Throws if the library has no id yet, so NeedLibrary must have run for this type.
        I32(libraries_.at(type.library));
        break;
      default:
        break;
    }
  }

  // --- records ---------------------------------------------------------------------------------

  // A node taken from the queue. `raw` when it was reached as an array item or is the root:
  // then its library is looked up only now.
  void WriteNode(NodeId node, int32_t id, bool raw) {
    const Node& n = graph_.nodes[node];
    // Only a root string gets here, since WriteValue writes other strings in place and never
    // queues them.
    if (const auto* string = std::get_if<StringNode>(&n)) {
      FlushNulls();
      U8(RecordType::BinaryObjectString);
      I32(id);
      Text(string->text);
    } else if (const auto* object = std::get_if<ClassNode>(&n)) {
      // WriteClass looks this library up as well, but only after those of the members; doing it
      // here gives it the earlier number. For a node reached through a member, the holder's
      // WriteClass has already done the lookup.
      if (raw) NeedLibrary(graph_.LayoutOf(*object).library);
      WriteClass(*object, id);
    } else {
      const auto& array = std::get<ArrayNode>(n);
      if (raw) NeedLibrary(LibraryOf(array.element));
      WriteArray(array, id);
    }
  }

  void WriteClass(const ClassNode& object, int32_t id) {
    const ClassLayout& layout = graph_.LayoutOf(object);
    // The libraries of what the members hold (or, for nulls, of what they declare) come
    // before the class record that names them.
    for (size_t i = 0; i < layout.members.size(); ++i) {
      const TypeInfo& type = layout.members[i].type;
      if (type.kind == BinaryType::Primitive || type.kind == BinaryType::String) continue;
      const Value& value = object.values[i];
      NeedLibrary(IsNull(value) ? LibraryOf(type) : LibraryOf(value));
    }
    // The held value may come from another library than the declared type, and AdditionalInfo
    // needs the id of the declared one.
    for (const MemberInfo& member : layout.members) NeedLibrary(LibraryOf(member.type));
    int32_t libraryId = NeedLibrary(layout.library);
    // A struct in an array can follow nulls that are still pending.
    FlushNulls();
    // With an earlier record to point to, names and types are left out and only the values follow.
    if (const WrittenClass* written = EarlierClass(object.layout)) {
      U8(RecordType::ClassWithId);
      I32(id);
      I32(written->id);
    } else {
      U8(layout.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                           : RecordType::ClassWithMembersAndTypes);
      I32(id);
      Text(layout.name);
      I32(static_cast<int32_t>(layout.members.size()));
      // Names, kinds and extra data go out as three separate groups. For an Int32 x and a string y
      // that is both names, the kind bytes 0 and 1, and then a single 8 for Int32.
      for (const MemberInfo& member : layout.members) Text(member.name);
      for (const MemberInfo& member : layout.members) TypeKinds(member.type);
      for (const MemberInfo& member : layout.members) AdditionalInfo(member.type);
      if (!layout.IsSystem()) I32(libraryId);
      // Done before the members are written, so that a struct of the same class inside them can
      // already refer to this record.
      Remember(object.layout, id);
    }
    for (size_t i = 0; i < layout.members.size(); ++i) {
      WriteValue(layout.members[i].type, object.values[i], Place::Member);
    }
  }

  // The class record an object of this layout can refer to with ClassWithId: one written
  // before for a class of the same name and library with the same members.
  const WrittenClass* EarlierClass(LayoutId layout) {
    if (layoutClass_.empty()) layoutClass_.assign(graph_.layouts.size(), kUnknown);
    int32_t& known = layoutClass_[layout];
    if (known == kUnknown) {
      // The runtime keys its table by class name alone; the library is part of the key here
      // so that a same-named class of another library keeps its own.
      const ClassLayout& l = graph_.layouts[layout];
      // The zero character keeps name and library apart, so "ab" with "c" differs from "a" with
      // "bc".
      auto found = classes_.find(l.name + '\0' + l.library);
      // The answer can be kept for good. If no record exists yet, Remember replaces kNone right
      // after the first one is written; if one exists with other members, it stays the one for
      // that name, and objects of this layout repeat the full record.
      known = found != classes_.end() &&
                      graph_.layouts[written_[found->second].layout].members == l.members
                  ? found->second
                  : kNone;
    }
    return known >= 0 ? &written_[static_cast<size_t>(known)] : nullptr;
  }

  void Remember(LayoutId layout, int32_t id) {
    const ClassLayout& l = graph_.layouts[layout];
    auto [it, added] =
        classes_.try_emplace(l.name + '\0' + l.library, static_cast<int32_t>(written_.size()));
    if (!added) return;  // the runtime keeps the first class record of a name
    written_.push_back({id, layout});
    // Overwrites the kNone that EarlierClass stored a moment ago, so the next object of this
    // layout finds the record.
    layoutClass_[layout] = it->second;
  }

  void WriteArray(const ArrayNode& array, int32_t id) {
    const TypeInfo& element = array.element;
    if (element.kind != BinaryType::Primitive) NeedLibrary(LibraryOf(element));
    FlushNulls();
    bool single = array.shape == BinaryArrayType::Single;
    // Plain one-dimensional arrays of primitives, strings or objects have short records of their
    // own; the rest need BinaryArray, which spells out shape, rank, lengths, bounds and element
    // type.
    if (single && element.kind == BinaryType::Primitive) {
      U8(RecordType::ArraySinglePrimitive);
      I32(id);
      I32(array.lengths[0]);
      U8(static_cast<uint8_t>(element.primitive));
    } else if (single && element.kind == BinaryType::String) {
      U8(RecordType::ArraySingleString);
      I32(id);
      I32(array.lengths[0]);
    } else if (single && element.kind == BinaryType::Object) {
      U8(RecordType::ArraySingleObject);
      I32(id);
      I32(array.lengths[0]);
    } else {
      U8(RecordType::BinaryArray);
      I32(id);
      U8(static_cast<uint8_t>(array.shape));
      I32(static_cast<int32_t>(array.lengths.size()));
      for (int32_t length : array.lengths) I32(length);
      // Writes nothing for shapes without offsets, whose bounds CheckGraph requires to be empty.
      for (int32_t bound : array.lowerBounds) I32(bound);
      TypeKinds(element);
      AdditionalInfo(element);
    }
    if (element.kind == BinaryType::Primitive) {
      // A plain char[] goes out as one text, so surrogate pairs join; otherwise char by char.
      if (single && element.primitive == PrimitiveType::Char) {
        CharUnits(array.items);
      } else {
        for (const Value& item : array.items) Primitive(item);
      }
      return;
    }
    Place place =
        array.shape == BinaryArrayType::Single || array.shape == BinaryArrayType::SingleOffset
            ? Place::SingleArrayItem
            : Place::OtherArrayItem;
    for (const Value& item : array.items) WriteValue(element, item, place);
    // Trailing nulls have no later item to push them out, and MessageEnd is written without a
    // flush.
    FlushNulls();
  }

  // Chooses the form from the declared type and the value: bare primitive, null, boxed primitive,
  // string in place, struct in place, or reference to a queued object.
  void WriteValue(const TypeInfo& type, const Value& value, Place place) {
    if (type.kind == BinaryType::Primitive) {
      // No flush is needed: the class record ahead of a primitive member has already done it.
      Primitive(value);
      return;
    }
    if (IsNull(value)) {
      if (place == Place::SingleArrayItem) {
        // Only counted here; the next record or the end of the array writes the run.
        ++nulls_;
        return;
      }
      FlushNulls();
      U8(RecordType::ObjectNull);
      return;
    }
    const Ref* ref = std::get_if<Ref>(&value);
    if (!ref) {
      FlushNulls();
      U8(RecordType::MemberPrimitiveTyped);
      U8(static_cast<uint8_t>(PrimitiveOf(value)));
      Primitive(value);
      return;
    }
    const Node& node = graph_.nodes[ref->node];
    bool isNew;
    if (const auto* string = std::get_if<StringNode>(&node)) {
      // The first use writes the string itself, later ones only a reference to its id.
      int32_t id = Assign(ref->node, isNew);
      FlushNulls();
      if (isNew) {
        U8(RecordType::BinaryObjectString);
        I32(id);
        Text(string->text);
      } else {
        U8(RecordType::MemberReference);
        I32(id);
      }
      return;
    }
    const auto* object = std::get_if<ClassNode>(&node);
    // A struct goes in place only where the declaration is more specific than Object; otherwise it
    // is referred to and queued like a class object.
    if (object && object->valueType && type.kind != BinaryType::Object) {
      WriteNested(ref->node, *object);
      return;
    }
    int32_t id = Assign(ref->node, isNew);
    // Items of arrays are queued as raw because WriteArray looks up only the library of the
    // element type, not of each item.
    if (isNew) queue_.push_back({ref->node, place != Place::Member});
    FlushNulls();
    U8(RecordType::MemberReference);
    I32(id);
  }

  void WriteNested(NodeId node, const ClassNode& object) {
    // Only structs written in place recurse, so a cycle through a queued object is allowed and
    // does not end up here.
    if (onStack_[node]) Fail("the struct " + NodeName(node) + " contains itself");
    if (++depth_ > options_.maxDepth) {
      Fail("structs nest deeper than " + std::to_string(options_.maxDepth) + " levels");
    }
    onStack_[node] = true;
    // Taken straight from the counter: the struct gets no entry in ids_, so one held in two places
    // is written twice under different numbers.
    int32_t id = -Next();
    WriteClass(object, id);
    // Cleared again so that the same struct may appear later outside itself.
    onStack_[node] = false;
    --depth_;
  }

  const Graph& graph_;
  const WriteOptions& options_;
  std::vector<uint8_t> out_;  // the bytes written are its first used_
  size_t used_ = 0;
  int64_t counter_ = 1;
  uint64_t previous_ = kNoToken;
  int32_t previousId_ = 0;
  std::vector<int32_t> ids_;   // per node; 0 until it has one
  std::vector<bool> onStack_;  // structs being written, to refuse a struct inside itself
  int depth_ = 0;
  uint32_t nulls_ = 0;  // nulls of the current array not written yet
  std::unordered_map<std::string, int32_t> libraries_;
  const std::string* lastLibrary_ = nullptr;
  int32_t lastLibraryId_ = 0;
  static constexpr int32_t kUnknown = -2, kNone = -1;
  std::vector<WrittenClass> written_;                 // class records, in the order written
  std::unordered_map<std::string, int32_t> classes_;  // name and library -> index in written_
  // Filled on the first lookup, with one entry for each layout.
  std::vector<int32_t> layoutClass_;  // per layout: index in written_, kNone or kUnknown
  std::deque<Queued> queue_;
};

}  // namespace

// Only WriteFailure becomes an Error; other exceptions, such as running out of memory, pass
// through to the caller.
Result<std::vector<uint8_t>> Write(const Graph& graph, const WriteOptions& options) {
  try {
    CheckGraph(graph);
    return Writer(graph, options).Run();
  } catch (const WriteFailure& failure) {
    return Error{failure.message, 0};
  }
}

}  // namespace glow::nrbf
