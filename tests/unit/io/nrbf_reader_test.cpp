// The reader on streams of every record type, including the forms the runtime reads but does
// not write itself (forward references, class records without types, offsets).
#include "engine/io/nrbf_reader.h"

#include <gtest/gtest.h>

#include "engine/io/nrbf_text.h"
#include "tests/unit/io/nrbf_bytes.h"

namespace glow::nrbf {
namespace {

using test::Bytes;
// Feeds hand-built byte streams to Read and checks the graph that comes back. Each stream is put
// together record by record, from the header to the end record, with ids that later records refer
// to, so the order of the calls is the order on the wire. ReadOk reports a failed read and Root
// takes the root as a class. The last test leaves streams aside and checks the text form of
// decimals.
constexpr std::string_view kLib = "Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. A failed read is recorded and an empty graph goes back.
Graph ReadOk(const Bytes& bytes) {
  Result<Graph> graph = Read(bytes.data);
  EXPECT_TRUE(graph.ok()) << graph.error().message;
  return graph ? std::move(graph).value() : Graph{};
}

// The reference points into the graph, so the graph must outlive it. std::get throws if the root
// is a string or an array.
const ClassNode& Root(const Graph& graph) { return std::get<ClassNode>(graph.nodes[graph.root]); }

TEST(NrbfReader, ClassWithIdReusesTheMetadataOfAnEarlierClassRecord) {
  Bytes b;
  // The 2 is the id of the library. Class records below end with it to say where their class comes
  // from.
  b.Header().Library(2, kLib);
  // Holder { a: Item, b: Item } with Item { n: Int32, s: String }
  b.Rec(RecordType::ClassWithMembersAndTypes)
      .I32(1)
      .Text("Holder")
      .I32(2)
      .Text("a")
      .Text("b")
      .Kind(BinaryType::Class)
      .Kind(BinaryType::Class)
      .Text("Item")
      .I32(2)
      .Text("Item")
      .I32(2)
      .I32(2);
  // The values of Holder are references to objects 3 and 4, whose records only come afterwards.
  b.Reference(3).Reference(4);
  // Object 3 brings the full metadata of Item: names, kinds, the primitive type for the Int32
  // member, then the library id.
  b.Rec(RecordType::ClassWithMembersAndTypes)
      .I32(3)
      .Text("Item")
      .I32(2)
      .Text("n")
      .Text("s")
      .Kind(BinaryType::Primitive)
      .Kind(BinaryType::String)
      .Prim(PrimitiveType::Int32)
      .I32(2);
  // The Int32 is bare because its type was declared above, while the string is a record with an id
  // of its own.
  b.I32(7).String(5, "seven");
  // Object 4 names object 3 as the source of its metadata, so only values follow: 8 for n, and a
  // reference to string 5 for s.
  b.Rec(RecordType::ClassWithId).I32(4).I32(3).I32(8).Reference(5);
  b.End();
  Graph graph = ReadOk(b);
  const ClassNode& holder = Root(graph);
  EXPECT_EQ(graph.LayoutOf(holder).library, kLib);
  const ClassNode* first = graph.ClassAt(*graph.Member(holder, "a"));
  const ClassNode* second = graph.ClassAt(*graph.Member(holder, "b"));
  ASSERT_TRUE(first && second);
  // Both objects must point to one layout, not to two equal copies.
  EXPECT_EQ(first->layout, second->layout);
  EXPECT_EQ(std::get<int32_t>(second->values[0]), 8);
  // The same string object in both: references resolve to one node.
  EXPECT_EQ(std::get<Ref>(first->values[1]), std::get<Ref>(second->values[1]));
  EXPECT_EQ(graph.StringAt(second->values[1])->text, "seven");
}

TEST(NrbfReader, ClassRecordsWithoutTypesReadEachMemberAsARecord) {
  Bytes b;
  b.Header().Library(2, kLib);
  // After the three names comes the library id at once. No kinds are given, so the reader cannot
  // know what a member holds until it sees its record.
  b.Rec(RecordType::ClassWithMembers)
      .I32(1)
      .Text("Loose")
      .I32(3)
      .Text("n")
      .Text("s")
      .Text("inner")
      .I32(2);
  // With no declared type, a primitive has to carry its own type tag in front of the value.
  b.Rec(RecordType::MemberPrimitiveTyped).Prim(PrimitiveType::Double).Raw(0.5);
  b.String(2, "text");
  // A system class record ends with its member names, as it has no library id. It stands where the
  // value of inner is due, not behind a reference.
  b.Rec(RecordType::SystemClassWithMembers).I32(3).Text("System.Inner").I32(1).Text("x");
  b.Rec(RecordType::MemberPrimitiveTyped).Prim(PrimitiveType::Int16).Raw(int16_t{-3});
  b.End();
  Graph graph = ReadOk(b);
  const ClassNode& loose = Root(graph);
  EXPECT_EQ(std::get<double>(loose.values[0]), 0.5);
  EXPECT_EQ(graph.StringAt(loose.values[1])->text, "text");
  const ClassNode* inner = graph.ClassAt(loose.values[2]);
  ASSERT_TRUE(inner);
  EXPECT_TRUE(inner->valueType) << "written in place, so a struct";
  EXPECT_TRUE(graph.LayoutOf(*inner).IsSystem());
  EXPECT_EQ(std::get<int16_t>(inner->values[0]), -3);
}

TEST(NrbfReader, ForwardReferencesAndCyclesResolveAtTheEnd) {
  Bytes b;
  b.Header().Library(2, kLib);
  // Object 1 refers to object 3 before that has been read, and object 3 refers back to 1. Neither
  // can be resolved fully in a single pass without remembering the open reference.
  b.OneMemberClass(1, "Link", "next", BinaryType::Object, 2).Reference(3);
  b.Rec(RecordType::ClassWithId).I32(3).I32(1).Reference(1);
  b.End();
  Graph graph = ReadOk(b);
  const ClassNode& first = Root(graph);
  const ClassNode* second = graph.ClassAt(first.values[0]);
  ASSERT_TRUE(second);
  // Going from the root to the second object and along its only member must lead back to the root.
  EXPECT_EQ(std::get<Ref>(second->values[0]).node, graph.root);
}

TEST(NrbfReader, PrimitiveMembersOfEveryType) {
  struct Case {
    PrimitiveType type;
    std::vector<uint8_t> wire;
    Value expected;
  };
  // Wire bytes are little-endian. For TimeSpan, 80 C3 C9 01 is 0x01C9C380, or 30000000 ticks. A
  // Char is UTF-8, so E2 82 AC is U+20AC, and a Decimal is text behind its length, here 5 for
  // "-1.50".
  const std::vector<Case> cases = {
      {PrimitiveType::Boolean, {1}, true},
      {PrimitiveType::Byte, {0xFE}, uint8_t{254}},
      {PrimitiveType::SByte, {0x80}, int8_t{-128}},
      {PrimitiveType::Char, {0xE2, 0x82, 0xAC}, Char{u'\u20AC'}},
      {PrimitiveType::Int16, {0xFF, 0x7F}, int16_t{32767}},
      {PrimitiveType::UInt16, {0xFF, 0xFF}, uint16_t{65535}},
      {PrimitiveType::Int32, {0, 0, 0, 0x80}, INT32_MIN},
      {PrimitiveType::UInt32, {0xFF, 0xFF, 0xFF, 0xFF}, UINT32_MAX},
      {PrimitiveType::Int64, {1, 0, 0, 0, 0, 0, 0, 0}, int64_t{1}},
      {PrimitiveType::UInt64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, UINT64_MAX},
      {PrimitiveType::Single, {0, 0, 0x80, 0x3E}, 0.25f},
      {PrimitiveType::Double, {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}, -1.0},
      {PrimitiveType::TimeSpan, {0x80, 0xC3, 0xC9, 0x01, 0, 0, 0, 0}, TimeSpan{30000000}},
      {PrimitiveType::DateTime, {1, 0, 0, 0, 0, 0, 0, 0x40}, DateTime{0x4000000000000001}},
      {PrimitiveType::Decimal, {5, '-', '1', '.', '5', '0'}, *Decimal::Parse("-1.50")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.type)));
    Bytes b;
    b.Header().Library(2, kLib);
    b.Rec(RecordType::ClassWithMembersAndTypes)
        .I32(1)
        .Text("P")
        .I32(1)
        .Text("v")
        .Kind(BinaryType::Primitive)
        .Prim(c.type)
        .I32(2);
    // The raw bytes go in directly after the library id, since a member with a declared primitive
    // type has no tag before its value.
    b.data.insert(b.data.end(), c.wire.begin(), c.wire.end());
    b.End();
    Graph graph = ReadOk(b);
    // The comparison covers the held type as well as the number: an int32_t of 32767 would not
    // equal the expected int16_t.
    EXPECT_EQ(Root(graph).values[0], c.expected) << ToText(Root(graph).values[0]);
  }
}

TEST(NrbfReader, SingleArraysWithNullRunsAndLibrariesBetweenItems) {
  Bytes b;
  b.Header();
  // Object 1 has 8 items. The records below fill them as 1 number, 2 nulls, 1 object, 3 nulls and
  // 1 string.
  b.Rec(RecordType::ArraySingleObject).I32(1).I32(8);
  b.Rec(RecordType::MemberPrimitiveTyped).Prim(PrimitiveType::Int32).I32(5);
  // This form keeps the run length in one byte, while ObjectNullMultiple further down uses four.
  b.Rec(RecordType::ObjectNullMultiple256).U8(2);
  // A library record is no item and must not use up a slot, so the object after it has to land at
  // index 3.
  b.Library(2, kLib);  // the runtime writes a library just before the first record needing it
  b.OneMemberClass(3, "Item", "x", BinaryType::Object, 2).Null();
  b.Rec(RecordType::ObjectNullMultiple).I32(3);
  b.String(4, "last");
  b.End();
  Graph graph = ReadOk(b);
  const auto& array = std::get<ArrayNode>(graph.nodes[graph.root]);
  ASSERT_EQ(array.items.size(), 8u);
  EXPECT_EQ(array.items[0], Value{5});
  EXPECT_TRUE(IsNull(array.items[1]) && IsNull(array.items[2]));
  EXPECT_TRUE(graph.ClassAt(array.items[3]));
  for (int i = 4; i < 7; ++i) EXPECT_TRUE(IsNull(array.items[i]));
  EXPECT_EQ(graph.StringAt(array.items[7])->text, "last");
}

TEST(NrbfReader, CharArraysAreUtf8WithSurrogatePairs) {
  Bytes b;
  b.Header();
  // The length 3 counts UTF-16 units, not bytes: five bytes follow, one for "a" and four for the
  // emoji.
  b.Rec(RecordType::ArraySinglePrimitive).I32(1).I32(3).Prim(PrimitiveType::Char);
  b.U8('a').U8(0xF0).U8(0x9F).U8(0x98).U8(0x80);  // "a" and U+1F600 as two chars
  b.End();
  Graph graph = ReadOk(b);
  const auto& array = std::get<ArrayNode>(graph.nodes[graph.root]);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00.
  EXPECT_EQ(array.items, (std::vector<Value>{Char{u'a'}, Char{0xD83D}, Char{0xDE00}}));
}

TEST(NrbfReader, BinaryArraysOfEveryShape) {
  Bytes b;
  b.Header();
  // A 2x2 string array from index (1, -1), rectangular: each null on its own.
  b.Rec(RecordType::BinaryArray)
      .I32(1)
      .U8(uint8_t(BinaryArrayType::RectangularOffset))
      .I32(2)
      .I32(2)
      .I32(2)
      .I32(1)
      .I32(-1)
      .Kind(BinaryType::String);
  // Four records for the 2 x 2 cells. The last one refers to the first string, so the first and
  // last cells must share a node.
  b.String(2, "a").Null().Null().Reference(2);
  b.End();
  Graph graph = ReadOk(b);
  const auto& grid = std::get<ArrayNode>(graph.nodes[graph.root]);
  EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(grid.lowerBounds, (std::vector<int32_t>{1, -1}));
  EXPECT_EQ(std::get<Ref>(grid.items[0]), std::get<Ref>(grid.items[3]));

  // An array of arrays with one dimension of length 2. This shape has no lower bounds, so the
  // element kind follows the length directly.
  Bytes jagged;
  jagged.Header();
  jagged.Rec(RecordType::BinaryArray)
      .I32(1)
      .U8(uint8_t(BinaryArrayType::Jagged))
      .I32(1)
      .I32(2)
      .Kind(BinaryType::PrimitiveArray)
      .Prim(PrimitiveType::Byte);
  // The first item points ahead to array 2, which is written after the outer array is complete.
  jagged.Reference(2).Null();
  jagged.Rec(RecordType::ArraySinglePrimitive).I32(2).I32(2).Prim(PrimitiveType::Byte).U8(7).U8(9);
  jagged.End();
  Graph g2 = ReadOk(jagged);
  const auto& outer = std::get<ArrayNode>(g2.nodes[g2.root]);
  const ArrayNode* inner = g2.ArrayAt(outer.items[0]);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->items, (std::vector<Value>{uint8_t{7}, uint8_t{9}}));
}

TEST(NrbfReader, InvalidUtf8ReadsAsReplacementCharacters) {
  Bytes b;
  b.Header().String(1, "a\xC3(b\xED\xA0\x80").End();
  Graph graph = ReadOk(b);
  // C3 starts a sequence that "(" does not continue, so it becomes one U+FFFD and "(" is kept. ED
  // A0 80 would encode a surrogate, which UTF-8 forbids, and each of its three bytes is replaced
  // on its own.
  EXPECT_EQ(std::get<StringNode>(graph.nodes[graph.root]).text,
            "a\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(NrbfReader, DecimalTextRoundTrips) {
  // Covers the largest value, 2^96 - 1, and the finest scale, 28 decimal places. Trailing zeros
  // belong to a decimal, so "12.000" must not shrink to "12".
  for (const char* text : {"0", "-1.50", "79228162514264337593543950335",
                           "-0.0000000000000000000000000001", "12.000"}) {
    std::optional<Decimal> value = Decimal::Parse(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(value->ToString(), text);
  }
  // The long entries are each one step past a limit: 2^96 itself, and 29 decimal places. The
  // others are spellings that other number parsers often let through, such as a leading plus, an
  // exponent or a trailing space.
  for (const char* text : {"", "-", "01", "1.", ".5", "+1", "1e5", "79228162514264337593543950336",
                           "0.00000000000000000000000000001", "1 "}) {
    EXPECT_FALSE(Decimal::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace glow::nrbf
