// The writer: the exact records for small graphs (the interop tests compare whole save files
// with the runtime's), what it refuses, and that what it writes reads back to the same bytes.
#include "engine/io/nrbf_writer.h"

#include <gtest/gtest.h>

#include "engine/io/nrbf_builder.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_text.h"
#include "tests/unit/io/nrbf_bytes.h"

namespace glow::nrbf {
namespace {

using test::Bytes;

// Builds graphs in memory with GraphBuilder and checks what Write makes of them. Small graphs are
// compared with bytes put together by hand, larger ones are read back with Read and checked node
// by node, and faulty ones must be refused with a fitting message. This helper serves the good
// cases: it records a failed write and returns no bytes, so the comparison that follows fails too.
std::vector<uint8_t> WriteOk(const Graph& graph) {
  Result<std::vector<uint8_t>> bytes = Write(graph);
  EXPECT_TRUE(bytes.ok()) << bytes.error().message;
  return bytes ? bytes.value() : std::vector<uint8_t>{};
}

TEST(NrbfWriter, StringsOnceThenReferencedArraysAfterTheirHolderNullsInRuns) {
  GraphBuilder b;
  Value hi = b.String("hi");
  // The one string is used here and in both string members of the object, so it must be written
  // once and referred to twice.
  std::vector<Value> items = {Value{}, 7, Value{}, Value{}, hi};
  // Resizing from 5 to 305 adds 300 null values at the end, more than a one-byte run length can
  // count.
  items.resize(305);
  Value array = b.Array(TypeInfo::Object(), items);
  LayoutId box = b.Layout(
      {"Box",
       "Game",
       {{"a", TypeInfo::String()}, {"b", TypeInfo::String()}, {"items", TypeInfo::ObjectArray()}}});
  b.graph.root = std::get<Ref>(b.Object(box, {hi, hi, array})).node;

  Bytes expected;
  // Objects and libraries share one row of ids: the root is 1, the library 2, the string 3 and the
  // array 4.
  expected.Header(1).Library(2, "Game");
  expected.Rec(RecordType::ClassWithMembersAndTypes)
      .I32(1)
      .Text("Box")
      .I32(3)
      .Text("a")
      .Text("b")
      .Text("items")
      .Kind(BinaryType::String)
      .Kind(BinaryType::String)
      .Kind(BinaryType::ObjectArray)
      .I32(2);
  // The string stands in full at its first use and as a reference at its second. The array is only
  // referred to here and follows once the object is complete.
  expected.String(3, "hi").Reference(3).Reference(4);
  expected.Rec(RecordType::ArraySingleObject).I32(4).I32(305);
  // A single null gets the plain record, not a run of one. The 7 needs a type tag because an
  // object array does not declare what its items are.
  expected.Null().Rec(RecordType::MemberPrimitiveTyped).Prim(PrimitiveType::Int32).I32(7);
  // The two nulls fit the short run form, and the string item is a reference again.
  expected.Rec(RecordType::ObjectNullMultiple256).U8(2).Reference(3);
  // 300 is over 255, so this run needs the form with a four-byte count.
  expected.Rec(RecordType::ObjectNullMultiple).I32(300).End();
  EXPECT_EQ(WriteOk(b.graph), expected.data);
}

TEST(NrbfWriter, ArraysOfMoreDimensionsWriteEachNullOnItsOwn) {
  GraphBuilder b;
  ArrayNode grid;
  grid.shape = BinaryArrayType::Rectangular;
  grid.lengths = {2, 2};
  grid.element = TypeInfo::String();
  // The flat list holds the cells of both rows, with two nulls side by side at the start to tempt
  // the writer into a run.
  grid.items = {Value{}, Value{}, b.String("a"), Value{}};
  b.graph.root = b.graph.AddArray(grid);
  Bytes expected;
  expected.Header(1)
      .Rec(RecordType::BinaryArray)
      .I32(1)
      .U8(uint8_t(BinaryArrayType::Rectangular))
      .I32(2)
      .I32(2)
      .I32(2)
      .Kind(BinaryType::String);
  // The same two nulls in a one-dimensional object array would be one run record, as the test
  // above shows.
  expected.Null().Null().String(2, "a").Null().End();
  EXPECT_EQ(WriteOk(b.graph), expected.data);
}

TEST(NrbfWriter, SharedObjectsAndCyclesSurviveARoundTrip) {
  GraphBuilder b;
  // Spot is named as a member type before its own layout is added below. The link is by class name
  // and library, so this order works.
  LayoutId node = b.Layout({"Node",
                            "Game",
                            {{"next", TypeInfo::Class("Node", "Game")},
                             {"tag", TypeInfo::String()},
                             {"spot", TypeInfo::Class("Spot", "Game")}}});
  LayoutId spot = b.Layout({"Spot", "Game", {{"x", TypeInfo::Primitive(PrimitiveType::Single)}}});
  Value tag = b.String("shared \xE2\x98\x85");
  // The next member starts as null because the second node does not exist yet. The true passed for
  // Spot makes it a struct.
  NodeId first = std::get<Ref>(b.Object(node, {Value{}, tag, b.Object(spot, {1.5f}, true)})).node;
  NodeId second =
      std::get<Ref>(b.Object(node, {Ref{first}, tag, b.Object(spot, {2.5f}, true)})).node;
  // Closes the cycle: first now points to second, which already points to first.
  std::get<ClassNode>(b.graph.nodes[first]).values[0] = Ref{second};
  b.graph.root = first;

  std::vector<uint8_t> bytes = WriteOk(b.graph);
  Result<Graph> read = Read(bytes);
  ASSERT_TRUE(read.ok()) << read.error().message;
  const Graph& g = read.value();
  const ClassNode& a = std::get<ClassNode>(g.nodes[g.root]);
  const ClassNode* c = g.ClassAt(a.values[0]);
  ASSERT_TRUE(c);
  // Two steps along next lead back to the root, so the cycle came through as references and not as
  // copies.
  EXPECT_EQ(std::get<Ref>(c->values[0]).node, g.root);
  EXPECT_EQ(std::get<Ref>(a.values[1]), std::get<Ref>(c->values[1]));
  EXPECT_EQ(g.StringAt(a.values[1])->text, "shared \xE2\x98\x85");
  const ClassNode* spotOfC = g.ClassAt(c->values[2]);
  // Spot must still be a struct after reading, not an object of its own.
  ASSERT_TRUE(spotOfC && spotOfC->valueType);
  EXPECT_EQ(spotOfC->values[0], Value{2.5f});
  // Writing the graph that was read must give the same bytes, so ids and order may not depend on
  // how the graph was built.
  EXPECT_EQ(WriteOk(g), bytes);
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteFaithfully) {
  struct Case {
    const char* name;
    // Fills an empty builder with one faulty graph. The message beside it need only be a part of
    // the real one.
    std::function<void(GraphBuilder&)> build;
    const char* message;
  };
  // Makes class C with a single member m of the given type and value. The builder does not compare
  // the two, which leaves the mismatch for Write to find.
  auto oneMember = [](GraphBuilder& b, TypeInfo type, Value value) {
    LayoutId layout = b.Layout({"C", "Game", {{"m", std::move(type)}}});
    b.graph.root = std::get<Ref>(b.Object(layout, {value})).node;
  };
  const std::vector<Case> cases = {
      {"root outside the graph", [](GraphBuilder& b) { b.graph.root = 3; },
       "the root is not a node"},
      {"primitive of another type",
       [&](GraphBuilder& b) { oneMember(b, TypeInfo::Primitive(PrimitiveType::Int32), 1.0f); },
       "member 'm' of 'C' (node #0) holds another value than its primitive type"},
      {"string member holding a number",
       [&](GraphBuilder& b) { oneMember(b, TypeInfo::String(), 5); }, "is declared a string"},
      {"class type without a library",
       [&](GraphBuilder& b) { oneMember(b, TypeInfo::Class("X", ""), Value{}); },
       "has an invalid type"},
      {"reference outside the graph",
       [&](GraphBuilder& b) { oneMember(b, TypeInfo::Object(), Ref{99}); },
       "refers to a node the graph does not have"},
      {"array items that do not match its lengths",
       [](GraphBuilder& b) {
         // The lengths promise 3 items but none are added, so the counts in the message are 0 and
         // 3.
         ArrayNode array;
         array.lengths = {3};
         array.element = TypeInfo::Object();
         b.graph.root = b.graph.AddArray(array);
       },
       "holds 0 items for lengths that make 3"},
      {"int array in a string array member",
       [&](GraphBuilder& b) {
         oneMember(b, TypeInfo::StringArray(),
                   b.Array(TypeInfo::Primitive(PrimitiveType::Int32), {1}));
       },
       "holds an array of another element type"},
      {"a struct inside itself",
       [](GraphBuilder& b) {
         // A struct is written in place inside its holder, so one that contains itself would never
         // end. The link to itself is set after creation, because its node id is not known before.
         LayoutId s = b.Layout({"S", "Game", {{"inner", TypeInfo::Class("S", "Game")}}});
         NodeId self = std::get<Ref>(b.Object(s, {Value{}}, true)).node;
         std::get<ClassNode>(b.graph.nodes[self]).values[0] = Ref{self};
         // The holder is added after the struct, so the struct is node 0, the number the message
         // gives.
         LayoutId holder = b.Layout({"H", "Game", {{"s", TypeInfo::Class("S", "Game")}}});
         b.graph.root = std::get<Ref>(b.Object(holder, {Ref{self}})).node;
       },
       "the struct node #0 contains itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphBuilder b;
    c.build(b);
    Result<std::vector<uint8_t>> bytes = Write(b.graph);
    // Fatal, because the next line calls error(), which only makes sense for a failed write.
    ASSERT_FALSE(bytes.ok());
    EXPECT_NE(bytes.error().message.find(c.message), std::string::npos) << bytes.error().message;
  }
}

TEST(NrbfWriter, CharsAndDecimalsKeepTheirWireForms) {
  GraphBuilder b;
  // A proper surrogate pair followed by a high surrogate with no partner, so the writer must join
  // the first two and cannot join the last.
  std::vector<Value> chars = {Char{u'a'}, Char{0xD83D}, Char{0xDE00}, Char{0xD800}};
  LayoutId layout = b.Layout({"C",
                              "Game",
                              {{"chars", TypeInfo::PrimitiveArray(PrimitiveType::Char)},
                               {"d", TypeInfo::Primitive(PrimitiveType::Decimal)}}});
  b.graph.root =
      std::get<Ref>(b.Object(layout, {b.Array(TypeInfo::Primitive(PrimitiveType::Char), chars),
                                      *Decimal::Parse("-0.50")}))
          .node;
  std::vector<uint8_t> bytes = WriteOk(b.graph);
  Result<Graph> read = Read(bytes);
  ASSERT_TRUE(read.ok()) << read.error().message;
  const ClassNode& root = std::get<ClassNode>(read.value().nodes[read.value().root]);
  // The trailing zero is part of the value's scale, so -0.50 must not come back as -0.5.
  EXPECT_EQ(root.values[1], Value{*Decimal::Parse("-0.50")});
  // A lone surrogate has no UTF-8 form: it becomes U+FFFD, as the runtime's encoder does.
  EXPECT_EQ(read.value().ArrayAt(root.values[0])->items,
            (std::vector<Value>{Char{u'a'}, Char{0xD83D}, Char{0xDE00}, Char{0xFFFD}}));
}

}  // namespace
}  // namespace glow::nrbf
