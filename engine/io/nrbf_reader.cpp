/*
 * Turns the bytes of a .NET binary stream into a Graph in one forward pass, then patches and
 * checks it. Read runs a Reader, whose Run loop hands object records to ReadObject; that recurses
 * through ReadMembers, ReadArray and ReadValue for objects written inside others. They share the
 * cursor pos_, the memory count used_ and the tables of ids, layouts and libraries. References to
 * objects not read yet wait in pending_ until the message end, and ResolvePending must fill them
 * before CheckTypes looks at the values. Malformed input is thrown as ReadFailure, which Read
 * turns into an Error.
 */
#include "engine/io/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/io/nrbf_id_table.h"
#include "engine/io/nrbf_utf8.h"

namespace glow::nrbf {

namespace {

// Thrown by Reader::Fail from however deep the recursion is and caught in Read, so the parsing
// methods return plain values and need no error checks between them. The message already contains
// the offset as text; the field repeats it as a number for Error.
struct ReadFailure {
  std::string message;
  size_t offset;
};

// Formats the low eight bits as exactly two digits: 0x1F gives "0x1f" and 7 gives "0x07". Higher
// bits are dropped, so it suits only values that were read as one byte.
std::string Hex(unsigned value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "0x";
  text.push_back(kDigits[(value >> 4) & 0xF]);
  text.push_back(kDigits[value & 0xF]);
  return text;
}

// A member or element whose value is a reference to an object not read yet.
struct Pending {
  NodeId owner;
  // Position in the owner's values or items, depending on whether the owner is a class or an array
  // node; ResolvePending writes there.
  uint32_t index;
  int32_t id;
  // Where the reference record starts, so that a dangling id is reported at the reference and not
  // at its owner.
  size_t offset;
};

// Rough cost of one hash table entry, for the memory budget.
constexpr size_t kTableEntryCost = 64;

// Good for one Run, which moves graph_ out at the end. It keeps a view of the input and a
// reference to the options, so both must outlive it; Read uses it as a temporary within one
// expression.
class Reader {
 public:
  Reader(std::span<const uint8_t> in, const ReadOptions& options) : in_(in), options_(options) {}

  Graph Run() {
    // A node takes at least a few bytes of input: room for the usual number up front.
    size_t expected = std::min(in_.size() / 16, options_.maxGraphBytes / (4 * sizeof(Node)));
    // Every object takes at least five bytes, so ids beyond that many are not dense.
    size_t dense = std::min(in_.size() / 5 + 16, options_.maxGraphBytes / (4 * sizeof(NodeId)));
    // Paid up front because IdTable grows its two arrays without telling the budget. The cap keeps
    // this to at most half of maxGraphBytes, since 2 * (max / (4 * size)) * size is max / 2. With
    // the default limit, an input of 1600 bytes gets 1600 / 5 + 16 = 336 dense ids on each side of
    // zero.
    Charge(2 * dense * sizeof(NodeId));
    objects_.Reserve(dense);
    graph_.nodes.reserve(expected);
    offsets_.reserve(expected);
    ReadHeader();
    // Each turn consumes at least the type byte, and U8 fails at the end of the input, so the loop
    // ends even if the message end is missing.
    for (;;) {
      size_t offset = pos_;
      auto type = static_cast<RecordType>(U8("a record type"));
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        ReadObject(type, offset, 0, false);
      } else {
        Fail(offset, Describe(type) + " where an object or library record must start");
      }
    }
    if (pos_ != in_.size() && !options_.allowTrailingBytes) {
      Fail(pos_, std::to_string(in_.size() - pos_) + " bytes after the message end");
    }
    // Only now do all nodes exist and hold their values, so forward references can be filled in.
    // CheckTypes has to come after this, since an unresolved reference still holds Ref{0} and
    // would be judged as pointing to node 0.
    ResolvePending();
    // The root may be any object of the stream, not just the first, so its id is looked up after
    // the last record.
    NodeId root = objects_.Find(rootId_);
    if (root == IdTable::kNone) {
      Fail(0, "the header names root object id " + std::to_string(rootId_) +
                  ", which the stream never defines");
    }
    graph_.root = root;
    CheckTypes();
    return std::move(graph_);
  }

 private:
  // --- bytes ---------------------------------------------------------------------------------

  [[noreturn]] void Fail(size_t offset, std::string message) {
    throw ReadFailure{std::move(message) + " (at byte " + std::to_string(offset) + ")", offset};
  }

  // Cannot wrap as long as pos_ stays within in_.size(), which is why the methods check Need or
  // Left before they advance.
  size_t Left() const { return in_.size() - pos_; }

  void Need(size_t bytes, const char* what) {
    if (Left() < bytes) Fail(pos_, std::string("input ends inside ") + what);
  }

  // Copies with memcpy because pos_ has no particular alignment. The bytes are taken in the host's
  // own order, so multi-byte values rely on a little-endian host, which is the order of the
  // format.
  template <class T>
  T Raw(const char* what) {
    Need(sizeof(T), what);
    T value;
    std::memcpy(&value, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }

  uint8_t U8(const char* what) { return Raw<uint8_t>(what); }
  int32_t I32(const char* what) { return Raw<int32_t>(what); }

  // A count or length: never negative.
  int32_t Count(const char* what) {
    size_t offset = pos_;
    int32_t count = I32(what);
    if (count < 0) Fail(offset, std::string("negative ") + what + " " + std::to_string(count));
    return count;
  }

  // A LengthPrefixedString: its byte length in 7-bit groups (at most five bytes), then UTF-8.
  std::string Text(const char* what) {
    size_t offset = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t byte = U8(what);
      // The fifth group is shifted by 28, so only three of its bits fit below 2^31. A continuation
      // bit there also exceeds 0x07, which ends the loop after five bytes at most. In the usual
      // case the bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300.
      if (i == 4 && byte > 0x07) Fail(offset, std::string("length of ") + what + " exceeds 2^31-1");
      length |= uint32_t{byte & 0x7Fu} << (7 * i);
      if (!(byte & 0x80)) break;
    }
    // Checked before the text is charged or copied, so a length the input cannot back reserves no
    // memory for it.
    if (length > Left()) {
      Fail(offset, std::string(what) + " of " + std::to_string(length) + " bytes, but only " +
                       std::to_string(Left()) + " are left");
    }
    Charge(length);
    std::string text =
        SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length));
    pos_ += length;
    // The cleaned text can be longer than its input, and the surplus is known only now. A shorter
    // result gets no refund.
    if (text.size() > length) Charge(text.size() - length);
    return text;
  }

  // The sum only grows: a Decimal's text, for instance, stays counted after it is gone.
  // ReadMembers and ReadArray charge for their values before they allocate them, so a huge count
  // fails here and not in the allocator.
  void Charge(size_t bytes) {
    used_ += bytes;
    if (used_ > options_.maxGraphBytes) {
      Fail(pos_, "the object graph needs more than the allowed " +
                     std::to_string(options_.maxGraphBytes) + " bytes of memory");
    }
  }

  // --- records -------------------------------------------------------------------------------

  static bool IsObjectRecord(RecordType type) {
    // The records ReadObject can handle. Its default branch takes whatever it does not list as an
    // array, so a type added here needs a case there too unless it is an array record.
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  static std::string Describe(RecordType type) {
    std::string_view name = Name(type);
    // The hex byte is added only when Name returns exactly this text, so a change to that wording
    // must be made here as well.
    if (name == "unknown record type") {
      return "unknown record type " + Hex(static_cast<unsigned>(type));
    }
    if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
      return "remoting record " + std::string(name) + " (not an object graph)";
    }
    return "record " + std::string(name);
  }

  void ReadHeader() {
    uint8_t type = U8("the header");
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail(0, "not a binary object graph: it starts with " + Hex(type) +
                  " instead of the serialization header");
    }
    rootId_ = I32("the header");
    I32("the header");  // header id: only meaningful for remoting messages
    size_t offset = pos_;
    int32_t major = I32("the header");
    int32_t minor = I32("the header");
    if (major != 1 || minor != 0) {
      Fail(offset,
           "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
  }

  void ReadLibrary() {
    size_t offset = pos_;
    int32_t id = I32("a library record");
    std::string name = Text("a library name");
    if (name.empty()) Fail(offset, "library " + std::to_string(id) + " has an empty name");
    Charge(kTableEntryCost);
    if (!libraries_.emplace(id, std::move(name)).second) {
      Fail(offset, "library id " + std::to_string(id) + " is defined twice");
    }
  }

  // Definitions must come before their uses: unlike an object reference, a library id is never put
  // off until the end.
  const std::string& Library(int32_t id, size_t offset) {
    auto found = libraries_.find(id);
    if (found == libraries_.end()) {
      Fail(offset, "library id " + std::to_string(id) + " was not defined before its use");
    }
    return found->second;
  }

  std::string ClassName() {
    size_t offset = pos_;
    std::string name = Text("a class name");
    if (name.empty()) Fail(offset, "a class without a name");
    return name;
  }

  PrimitiveType ReadPrimitiveType(const char* what) {
    size_t offset = pos_;
    auto type = static_cast<PrimitiveType>(U8(what));
    if (!IsValuePrimitive(type)) {
      Fail(offset, std::string("invalid primitive type ") + Hex(static_cast<unsigned>(type)) +
                       " in " + what);
    }
    return type;
  }

  // BinaryTypeEnumeration values, then the additional info each needs.
  std::vector<TypeInfo> ReadMemberTypes(size_t count) {
    // Each member takes one byte here, so this check bounds the vector below by the size of the
    // input.
    Need(count, "member types");
    std::vector<TypeInfo> types(count);
    Charge(count * sizeof(TypeInfo));
    for (TypeInfo& type : types) {
      size_t offset = pos_;
      type.kind = static_cast<BinaryType>(U8("member types"));
      if (static_cast<uint8_t>(type.kind) > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        Fail(offset, "invalid binary type " + Hex(static_cast<unsigned>(type.kind)));
      }
    }
    // A second pass is needed because the stream holds the kinds of all members first and their
    // extra data after. For a Primitive, a String and a Class member, three kind bytes are
    // followed by one primitive type byte, nothing for the String, then a class name and a library
    // id.
    for (TypeInfo& type : types) ReadAdditionalInfo(type);
    return types;
  }

  // Must consume exactly the extra bytes that belong to the kind, or every later read would be
  // shifted. Kinds in the default branch have none. Class members and the element type of a
  // BinaryArray both go through here.
  void ReadAdditionalInfo(TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = ReadPrimitiveType("a member type");
        break;
      case BinaryType::SystemClass:
        type.className = ClassName();
        break;
      case BinaryType::Class: {
        type.className = ClassName();
        size_t offset = pos_;
        type.library = Library(I32("a class type"), offset);
        break;
      }
      default:
        break;
    }
  }

  // Appends the node and registers its id, so a NodeId is an index into graph_.nodes and offsets_
  // stays parallel to it. ReadMembers and ReadArray call this before they read their contents, so
  // that a reference from inside back to the object resolves at once. The push may move all nodes,
  // so no reference to a Node may be held across it.
  NodeId NewNode(Node node, int32_t id, size_t offset) {
    // Twice the node for the table's growth, plus the id table entry.
    Charge(2 * sizeof(Node) + kTableEntryCost);
    graph_.nodes.push_back(std::move(node));
    offsets_.push_back(offset);
    auto nodeId = static_cast<NodeId>(graph_.nodes.size() - 1);
    if (!objects_.Add(id, nodeId)) {
      Fail(offset, "object id " + std::to_string(id) + " is defined twice");
    }
    return nodeId;
  }

  // Reads the object record whose type byte was at `offset`; `nested` when it stands in the
  // place of a member or element rather than on its own.
  NodeId ReadObject(RecordType type, size_t offset, int depth, bool nested) {
    // Bounds the recursion of the reader itself. Records read by Run start at depth 0 and
    // ReadValue adds one per nested object, so with maxDepth 64 an object at depth 64 is read and
    // one at 65 fails. Reference records add no depth.
    if (depth > options_.maxDepth) {
      Fail(offset, "objects nest deeper than " + std::to_string(options_.maxDepth) + " levels");
    }
    switch (type) {
      case RecordType::BinaryObjectString: {
        int32_t id = I32("a string record");
        std::string text = Text("a string");
        return NewNode(StringNode{std::move(text)}, id, offset);
      }
      case RecordType::ClassWithId: {
        int32_t id = I32("a ClassWithId record");
        size_t metaOffset = pos_;
        int32_t metadataId = I32("a ClassWithId record");
        // ReadClass alone fills metadata_, so the id must be that of an object whose own record
        // spelled out its class; the id of another ClassWithId object is not found.
        auto found = metadata_.find(metadataId);
        if (found == metadata_.end()) {
          Fail(metaOffset, "ClassWithId refers to object id " + std::to_string(metadataId) +
                               ", which has no class record before it");
        }
        return ReadMembers(found->second, id, offset, depth, nested);
      }
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembers:
        return ReadClass(type, offset, depth, nested);
      default:
        return ReadArray(type, offset, depth);
    }
  }

  // Reads the description of a class, stores it as a layout and leaves the member values to
  // ReadMembers. The parts come in a fixed order: names, then types if the record has them, then
  // the library id unless it is a system class. Without types, members keep the TypeInfo they were
  // constructed with, and ReadMembers and CheckTypes go by that.
  NodeId ReadClass(RecordType type, size_t offset, int depth, bool nested) {
    bool typed = type == RecordType::ClassWithMembersAndTypes ||
                 type == RecordType::SystemClassWithMembersAndTypes;
    bool system = type == RecordType::SystemClassWithMembersAndTypes ||
                  type == RecordType::SystemClassWithMembers;
    int32_t id = I32("a class record");
    ClassLayout layout;
    layout.name = ClassName();
    int32_t count = Count("member count");
    // Every member name takes at least its length byte.
    if (static_cast<size_t>(count) > Left()) {
      Fail(pos_, "member count " + std::to_string(count) + " exceeds the bytes left");
    }
    Charge(count * sizeof(MemberInfo));
    layout.members.resize(static_cast<size_t>(count));
    for (MemberInfo& member : layout.members) member.name = Text("a member name");
    if (typed) {
      std::vector<TypeInfo> types = ReadMemberTypes(static_cast<size_t>(count));
      for (size_t i = 0; i < types.size(); ++i) layout.members[i].type = std::move(types[i]);
    }
    if (!system) {
      size_t libOffset = pos_;
      layout.library = Library(I32("a class record"), libOffset);
    }
    // Charged before the next statement, which moves the layout and its name into the graph.
    Charge(sizeof(ClassLayout) + layout.name.size());
    LayoutId layoutId = graph_.AddLayout(std::move(layout));
    Charge(kTableEntryCost);
    // Set before the members are read, so that an object nested in this one can already name this
    // id in a ClassWithId record. A repeated id would replace the entry, but NewNode then rejects
    // the stream.
    metadata_[id] = layoutId;
    return ReadMembers(layoutId, id, offset, depth, nested);
  }

  NodeId ReadMembers(LayoutId layoutId, int32_t id, size_t offset, int depth, bool nested) {
    NodeId node = NewNode(ClassNode{layoutId, {}, nested}, id, offset);
    size_t count = graph_.layouts[layoutId].members.size();
    Charge(count * sizeof(Value));
    // Collected in a local vector because nested objects append to graph_.nodes and may move this
    // node. Until the loop is done the node in the graph has no values, so a forward reference
    // could not be patched there any earlier.
    std::vector<Value> values(count);
    for (size_t i = 0; i < count; ++i) {
      // Looked up anew each time: reading nested objects may add layouts and move this one.
      const TypeInfo& type = graph_.layouts[layoutId].members[i].type;
      values[i] =
          ReadValue(type.kind, type.primitive, depth, node, static_cast<uint32_t>(i), nullptr);
    }
    std::get<ClassNode>(graph_.nodes[node]).values = std::move(values);
    return node;
  }

  // The element count of an array: the product of its lengths.
  size_t ElementCount(const std::vector<int32_t>& lengths, size_t offset) {
    uint64_t count = 1;
    for (int32_t length : lengths) {
      // Both factors are at most 2^31-1, so the product stays below 2^62 and cannot wrap before it
      // is checked. Lengths 3 and 4 give 12; a single length of 0 gives an empty array.
      count *= static_cast<uint64_t>(length);
      if (count > 0x7FFFFFFF) Fail(offset, "array has more than 2^31-1 elements");
    }
    return static_cast<size_t>(count);
  }

  NodeId ReadArray(RecordType type, size_t offset, int depth) {
    ArrayNode array;
    int32_t id = I32("an array record");
    if (type == RecordType::BinaryArray) {
      size_t shapeOffset = pos_;
      array.shape = static_cast<BinaryArrayType>(U8("an array record"));
      if (static_cast<uint8_t>(array.shape) >
          static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
        Fail(shapeOffset, "invalid array shape " + Hex(static_cast<unsigned>(array.shape)));
      }
      size_t rankOffset = pos_;
      int32_t rank = Count("array rank");
      bool rectangular = array.shape == BinaryArrayType::Rectangular ||
                         array.shape == BinaryArrayType::RectangularOffset;
      // Only the rectangular shapes may have several dimensions. The limit of 32 also keeps the
      // vectors of lengths and bounds small, whatever number the stream gives.
      if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
        Fail(rankOffset, "invalid rank " + std::to_string(rank) + " for a " +
                             std::string(Name(array.shape)) + " array");
      }
      array.lengths.resize(static_cast<size_t>(rank));
      for (int32_t& length : array.lengths) length = Count("array length");
      if (HasLowerBounds(array.shape)) {
        array.lowerBounds.resize(static_cast<size_t>(rank));
        for (int32_t& bound : array.lowerBounds) bound = I32("array lower bounds");
      }
      size_t typeOffset = pos_;
      array.element.kind = static_cast<BinaryType>(U8("an array record"));
      if (static_cast<uint8_t>(array.element.kind) >
          static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        Fail(typeOffset, "invalid binary type " + Hex(static_cast<unsigned>(array.element.kind)));
      }
      ReadAdditionalInfo(array.element);
    } else {
      array.lengths = {Count("array length")};
      if (type == RecordType::ArraySinglePrimitive) {
        array.element = TypeInfo::Primitive(ReadPrimitiveType("an array record"));
      } else if (type == RecordType::ArraySingleString) {
        array.element = TypeInfo::String();
      } else {
        array.element = TypeInfo::Object();
      }
    }
    size_t count = ElementCount(array.lengths, offset);
    if (array.element.kind == BinaryType::Primitive) {
      // Every primitive takes at least a byte; the fixed-size ones exactly their size.
      size_t least = MinimumSize(array.element.primitive);
      // Dividing avoids an overflow in count * least. With 10 bytes left, an Int32 array may claim
      // 10 / 4 = 2 elements and 3 fail. Other arrays get no such check, because a short null run
      // can stand for many elements; for them the memory budget is the limit.
      if (count > Left() / least) {
        Fail(offset, "array of " + std::to_string(count) + " " +
                         std::string(Name(array.element.primitive)) +
                         " values exceeds the bytes left");
      }
    }
    Charge(count * sizeof(Value));
    // Copied because the next statement moves the array into the graph, and a reference to it
    // there could dangle once nested objects are added.
    TypeInfo element = array.element;
    NodeId node = NewNode(std::move(array), id, offset);
    std::vector<Value> items;
    items.reserve(count);
    // Chars take their own path because one UTF-8 sequence can fill two elements, while ReadValue
    // returns a single value per call.
    if (element.kind == BinaryType::Primitive && element.primitive == PrimitiveType::Char) {
      ReadChars(items, count);
    } else {
      while (items.size() < count) {
        // Starts at zero on each turn because ReadValue sets it only for nulls; zero afterwards
        // means one ordinary value.
        uint32_t nulls = 0;
        size_t itemOffset = pos_;
        Value item = ReadValue(element.kind, element.primitive, depth, node,
                               static_cast<uint32_t>(items.size()), &nulls);
        if (nulls > count - items.size()) {
          Fail(itemOffset, "a run of " + std::to_string(nulls) + " nulls overruns the array's " +
                               std::to_string(count - items.size()) + " remaining elements");
        }
        // With 2 of 5 elements filled, a run of 3 passes the check and brings the size to 5, while
        // a run of 4 has failed above. The size therefore never goes beyond the count reserved.
        items.resize(items.size() + (nulls > 0 ? nulls : 1), std::move(item));
      }
    }
    std::get<ArrayNode>(graph_.nodes[node]).items = std::move(items);
    return node;
  }

  // A lower bound, used only to reject impossible counts. Decimal falls under the default because
  // it is stored as text, of which only the length byte is certain, and Char because its UTF-8
  // form may be a single byte.
  static size_t MinimumSize(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        return 4;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        return 8;
      default:
        return 1;
    }
  }

  // A char array is its UTF-8 text; a character beyond the basic plane is two chars.
  void ReadChars(std::vector<Value>& items, size_t count) {
    while (items.size() < count) {
      size_t offset = pos_;
      char32_t code = ReadCodePoint("a char array");
      if (code > 0xFFFF) {
        if (count - items.size() < 2) Fail(offset, "a char array ends inside a surrogate pair");
        // Splits the code point into a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
        // bits give 0xD800 + 0x3D = 0xD83D and its lower ten 0xDC00 + 0x200 = 0xDE00.
        code -= 0x10000;
        items.push_back(Char{static_cast<char16_t>(0xD800 + (code >> 10))});
        items.push_back(Char{static_cast<char16_t>(0xDC00 + (code & 0x3FF))});
      } else {
        items.push_back(Char{static_cast<char16_t>(code)});
      }
    }
  }

  char32_t ReadCodePoint(const char* what) {
    Need(1, what);
    // The view ends after four bytes, the longest UTF-8 sequence, or at the end of the input if
    // that is nearer, so a sequence cut short there is left to DecodeUtf8 to judge.
    std::string_view rest(reinterpret_cast<const char*>(in_.data() + pos_),
                          std::min<size_t>(Left(), 4));
    size_t used = 0;
    char32_t code = DecodeUtf8(rest, used);
    pos_ += used;
    return code;
  }

  Value ReadPrimitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean:
        // Any byte other than zero counts as true.
        return U8("a Boolean") != 0;
      case PrimitiveType::Byte:
        return Raw<uint8_t>("a Byte");
      case PrimitiveType::SByte:
        return Raw<int8_t>("an SByte");
      case PrimitiveType::Char: {
        size_t offset = pos_;
        char32_t code = ReadCodePoint("a Char");
        // A Char holds one UTF-16 unit, so a code point that needs two has no place in a single
        // value, unlike in ReadChars, which can spread it over two elements.
        if (code > 0xFFFF) Fail(offset, "a Char beyond the basic multilingual plane");
        return Char{static_cast<char16_t>(code)};
      }
      case PrimitiveType::Int16:
        return Raw<int16_t>("an Int16");
      case PrimitiveType::UInt16:
        return Raw<uint16_t>("a UInt16");
      case PrimitiveType::Int32:
        return Raw<int32_t>("an Int32");
      case PrimitiveType::UInt32:
        return Raw<uint32_t>("a UInt32");
      case PrimitiveType::Int64:
        return Raw<int64_t>("an Int64");
      case PrimitiveType::UInt64:
        return Raw<uint64_t>("a UInt64");
      case PrimitiveType::Single:
        return Raw<float>("a Single");
      case PrimitiveType::Double:
        return Raw<double>("a Double");
      case PrimitiveType::TimeSpan:
        return TimeSpan{Raw<int64_t>("a TimeSpan")};
      case PrimitiveType::DateTime:
        return DateTime{Raw<uint64_t>("a DateTime")};
      case PrimitiveType::Decimal: {
        size_t offset = pos_;
        std::string text = Text("a Decimal");
        std::optional<Decimal> value = Decimal::Parse(text);
        // Quotes at most 40 bytes, since the text can be nearly as long as the input.
        if (!value) Fail(offset, "\"" + text.substr(0, 40) + "\" is not a Decimal");
        return *value;
      }
      default:
        Fail(pos_, "invalid primitive type " + Hex(static_cast<unsigned>(type)));
    }
  }

  // The value of one member or element declared of that kind, at index `index` of node
  // `owner`. In an array (`nulls` given) a run of nulls gives null and its length in *nulls.
  Value ReadValue(BinaryType kind, PrimitiveType primitive, int depth, NodeId owner, uint32_t index,
                  uint32_t* nulls) {
    // A declared primitive is stored bare, without a record type byte. Anything else starts with
    // one, and that record decides how the value is read, not the declared kind; CheckTypes
    // compares the two afterwards.
    if (kind == BinaryType::Primitive) return ReadPrimitive(primitive);
    for (;;) {
      size_t offset = pos_;
      auto record = static_cast<RecordType>(U8("a member value"));
      switch (record) {
        case RecordType::BinaryLibrary:
          ReadLibrary();  // the runtime writes a library just before its first use
          continue;
        case RecordType::ObjectNull:
          if (nulls) *nulls = 1;
          return std::monostate{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!nulls) Fail(offset, Describe(record) + " outside an array");
          *nulls = record == RecordType::ObjectNullMultiple256
                       ? U8("a null run")
                       : static_cast<uint32_t>(Count("null count"));
          // Zero must not get through: ReadArray takes it as the mark of one ordinary value and
          // would add an element the stream does not have.
          if (*nulls == 0) Fail(offset, "a run of zero nulls");
          return std::monostate{};
        }
        case RecordType::MemberPrimitiveTyped:
          return ReadPrimitive(ReadPrimitiveType("a MemberPrimitiveTyped record"));
        case RecordType::MemberReference: {
          int32_t id = I32("a MemberReference record");
          NodeId found = objects_.Find(id);
          // Holds for objects already read and also for those still being read around this one, so
          // cycles back to an enclosing object need no entry in pending_.
          if (found != IdTable::kNone) return Ref{found};
          Charge(sizeof(Pending));
          pending_.push_back({owner, index, id, offset});
          return Ref{0};  // set when the stream has been read
        }
        default:
          if (!IsObjectRecord(record)) Fail(offset, Describe(record) + " where a value must be");
          return Ref{ReadObject(record, offset, depth + 1, true)};
      }
    }
  }

  // --- after the last record -----------------------------------------------------------------

  void ResolvePending() {
    for (const Pending& ref : pending_) {
      NodeId found = objects_.Find(ref.id);
      if (found == IdTable::kNone) {
        Fail(ref.offset, "reference to object id " + std::to_string(ref.id) +
                             ", which the stream never defines");
      }
      Node& owner = graph_.nodes[ref.owner];
      // Only ReadMembers and ReadArray pass owners to ReadValue, each with its own node, so an
      // owner that is not a class is an array.
      std::vector<Value>& values = std::holds_alternative<ClassNode>(owner)
                                       ? std::get<ClassNode>(owner).values
                                       : std::get<ArrayNode>(owner).items;
      values[ref.index] = Ref{found};
    }
  }

  // Waits until the whole stream is read because whether a reference fits depends on the node it
  // leads to, which may come later. Mismatch gives null for a fit, else the end of the error
  // sentence. The error points to the start of the containing object's record, as the offsets of
  // single values are not kept.
  void CheckTypes() {
    for (size_t n = 0; n < graph_.nodes.size(); ++n) {
      const Node& node = graph_.nodes[n];
      if (const auto* object = std::get_if<ClassNode>(&node)) {
        const ClassLayout& layout = graph_.layouts[object->layout];
        for (size_t i = 0; i < object->values.size(); ++i) {
          const TypeInfo& type = layout.members[i].type;
          if (type.kind == BinaryType::Primitive) continue;  // read as that type
          if (const char* why = Mismatch(graph_, type, object->values[i])) {
            Fail(offsets_[n],
                 "member '" + layout.members[i].name + "' of '" + layout.name + "' " + why);
          }
        }
      } else if (const auto* array = std::get_if<ArrayNode>(&node)) {
        if (array->element.kind == BinaryType::Primitive) continue;
        for (size_t i = 0; i < array->items.size(); ++i) {
          if (const char* why = Mismatch(graph_, array->element, array->items[i])) {
            Fail(offsets_[n], "element " + std::to_string(i) + " of an array " + why);
          }
        }
      }
    }
  }

  std::span<const uint8_t> in_;
  const ReadOptions& options_;
  size_t pos_ = 0;
  size_t used_ = 0;
  int32_t rootId_ = 0;
  Graph graph_;
  std::vector<size_t> offsets_;  // where each node's record starts, for messages
  IdTable objects_;
  std::unordered_map<int32_t, LayoutId> metadata_;  // object id of a class record -> its layout
  std::unordered_map<int32_t, std::string> libraries_;
  std::vector<Pending> pending_;
};

}  // namespace

// Turns the reader's exceptions into an Error, so a caller sees either a complete graph or none: a
// half-built one is destroyed with the temporary Reader. Running out of memory has no place in the
// input to point to, hence offset 0.
Result<Graph> Read(std::span<const uint8_t> bytes, const ReadOptions& options) {
  try {
    return Reader(bytes, options).Run();
  } catch (const ReadFailure& failure) {
    return Error{failure.message, failure.offset};
  } catch (const std::bad_alloc&) {
    return Error{"out of memory while reading an object graph", 0};
  }
}

}  // namespace glow::nrbf
