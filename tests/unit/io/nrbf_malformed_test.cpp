// Broken and hostile input: every case is an error naming what is wrong and where, never a
// crash, a hang or an allocation beyond the reader's limits (the sanitizer build checks the
// rest).
#include <gtest/gtest.h>

#include "engine/io/nrbf_binder.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"
#include "tests/unit/io/nrbf_bytes.h"
#include "tests/unit/io/nrbf_records.h"

namespace glow::nrbf {
namespace {

using test::Bytes;

// Feeds the reader streams that are wrong in one chosen way and checks the error's text and
// offset, then probes the limits from both sides: truncated files, nesting, the memory budget and
// cycles. Start supplies a valid header with root id 1 and a library with id 2, so object 1 in the
// streams built on it is the root and their classes refer to library 2. The reader stops at its
// first error, so many streams simply end after the fault. The later tests carry graphs that do
// read on into the binder or the writer.
Bytes Start() { return std::move(Bytes{}.Header().Library(2, "Game")); }

// The two texts are not owned, so they must be string literals or otherwise outlive the case.
struct Case {
  const char* name;
  Bytes bytes;
  const char* message;  // part of the expected message
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // The chained calls return a reference to the temporary, so callers wrap the chain in std::move
  // to avoid copying the bytes.
  auto add = [&](const char* name, Bytes bytes, const char* message) {
    cases.push_back({name, std::move(bytes), message});
  };
  add("empty input", Bytes{}, "input ends inside the header");
  add("foreign file", std::move(Bytes{}.U8('P').U8('K').U8(3).U8(4)), "not a binary object graph");
  // The third number is the major version, here 2 instead of 1.
  add("other format version",
      std::move(Bytes{}.Rec(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End()),
      "format version 2.0");
  add("unknown record type", std::move(Start().U8(0x20)), "unknown record type 0x20");
  add("remoting call", std::move(Start().Rec(RecordType::MethodCall)),
      "remoting record MethodCall");
  // A null is valid as a member or an array element, but it cannot stand as an object of its own.
  add("value record between objects", std::move(Start().Null()),
      "record ObjectNull where an object");
  // The string is complete, so the reader looks for the next record and meets the end where its
  // type byte should be.
  add("no message end", std::move(Start().String(1, "x")), "input ends inside a record type");
  add("trailing bytes", std::move(Start().String(1, "x").End().U8(0)),
      "1 bytes after the message end");
  // 0xFF gives 127 and continues, and 0x7F adds 127 * 128, which makes 16383.
  add("string longer than the input",
      std::move(Start().Rec(RecordType::BinaryObjectString).I32(1).U8(0xFF).U8(0x7F)),
      "a string of 16383 bytes, but only 0 are left");
  // Four bytes supply 28 bits, so the fifth may add only three more. 0x7F sets seven.
  add("length prefix over 2^31",
      std::move(Start()
                    .Rec(RecordType::BinaryObjectString)
                    .I32(1)
                    .U8(0xFF)
                    .U8(0xFF)
                    .U8(0xFF)
                    .U8(0xFF)
                    .U8(0x7F)),
      "exceeds 2^31-1");
  // The count is checked against the input that remains, so a few bytes cannot demand room for two
  // billion members.
  add("huge member count",
      std::move(Start().Rec(RecordType::ClassWithMembersAndTypes).I32(1).Text("C").I32(0x7FFFFFFF)),
      "member count 2147483647 exceeds the bytes left");
  add("negative member count",
      std::move(Start().Rec(RecordType::ClassWithMembersAndTypes).I32(1).Text("C").I32(-1)),
      "negative member count");
  add("invalid binary type",
      std::move(Start()
                    .Rec(RecordType::ClassWithMembersAndTypes)
                    .I32(1)
                    .Text("C")
                    .I32(1)
                    .Text("m")
                    .U8(8)),
      "invalid binary type 0x08");
  // String has a number in the primitive type enumeration, yet strings are declared through their
  // own binary type.
  add("primitive type String as a member type",
      std::move(Start()
                    .Rec(RecordType::ClassWithMembersAndTypes)
                    .I32(1)
                    .Text("C")
                    .I32(1)
                    .Text("m")
                    .Kind(BinaryType::Primitive)
                    .Prim(PrimitiveType::String)),
      "invalid primitive type 0x12");
  add("class without a name",
      std::move(Start().Rec(RecordType::SystemClassWithMembersAndTypes).I32(1).Text("").I32(0)),
      "a class without a name");
  add("undefined library",
      std::move(Bytes{}.Header().OneMemberClass(1, "C", "m", BinaryType::Object, 9)),
      "library id 9 was not defined");
  add("library without a name", std::move(Bytes{}.Header().Library(2, "")), "empty name");
  add("library defined twice", std::move(Start().Library(2, "Other")),
      "library id 2 is defined twice");
  add("object id defined twice", std::move(Start().String(1, "a").String(1, "b").End()),
      "object id 1 is defined twice");
  // The record defines object 1 but borrows its class from object 5, which must have been read
  // before.
  add("ClassWithId without metadata", std::move(Start().Rec(RecordType::ClassWithId).I32(1).I32(5)),
      "refers to object id 5, which has no class record");
  // References may point forward, so a missing id shows only once the stream is complete. That is
  // why this case has a proper end.
  add("reference to a missing id",
      std::move(Start().OneMemberClass(1, "C", "m", BinaryType::Object, 2).Reference(77).End()),
      "reference to object id 77, which the stream never defines");
  // The one object present has id 1, while the header promises 5.
  add("root never defined", std::move(Bytes{}.Header(5).String(1, "x").End()), "root object id 5");
  add("null run in a member",
      std::move(Start()
                    .OneMemberClass(1, "C", "m", BinaryType::Object, 2)
                    .Rec(RecordType::ObjectNullMultiple256)
                    .U8(2)),
      "ObjectNullMultiple256 outside an array");
  add("null run past the array's end",
      std::move(Start()
                    .Rec(RecordType::ArraySingleObject)
                    .I32(1)
                    .I32(3)
                    .Rec(RecordType::ObjectNullMultiple)
                    .I32(4)),
      "a run of 4 nulls overruns the array's 3");
  // A run of zero would fill no element and leave the array no nearer to its end.
  add("empty null run",
      std::move(Start()
                    .Rec(RecordType::ArraySingleObject)
                    .I32(1)
                    .I32(3)
                    .Rec(RecordType::ObjectNullMultiple256)
                    .U8(0)),
      "a run of zero nulls");
  // 2^30 elements of 8 bytes would be 8 GiB, so the length has to be checked before the array is
  // allocated.
  add("primitive array longer than the input",
      std::move(Start()
                    .Rec(RecordType::ArraySinglePrimitive)
                    .I32(1)
                    .I32(1 << 30)
                    .Prim(PrimitiveType::Int64)),
      "exceeds the bytes left");
  // This stream is consistent: the run fills the array exactly and the end is there. Comparing
  // lengths with the bytes left cannot catch it, because one short record stands for all the
  // nulls, so the memory budget must.
  add("two billion nulls",
      std::move(Start()
                    .Rec(RecordType::ArraySingleObject)
                    .I32(1)
                    .I32(0x7FFFFFFF)
                    .Rec(RecordType::ObjectNullMultiple)
                    .I32(0x7FFFFFFF)
                    .End()),
      "needs more than the allowed");
  // Each length is fine by itself, but 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits.
  // The product needs a wider type.
  add("rectangular array of 2^32 elements",
      std::move(Start()
                    .Rec(RecordType::BinaryArray)
                    .I32(1)
                    .U8(uint8_t(BinaryArrayType::Rectangular))
                    .I32(2)
                    .I32(65536)
                    .I32(65536)
                    .Kind(BinaryType::Object)),
      "more than 2^31-1 elements");
  // One more than the 32 dimensions a .NET array can have.
  add("rank 33",
      std::move(Start()
                    .Rec(RecordType::BinaryArray)
                    .I32(1)
                    .U8(uint8_t(BinaryArrayType::Rectangular))
                    .I32(33)),
      "invalid rank 33");
  add("single array of rank 2",
      std::move(
          Start().Rec(RecordType::BinaryArray).I32(1).U8(uint8_t(BinaryArrayType::Single)).I32(2)),
      "invalid rank 2 for a Single array");
  add("invalid array shape", std::move(Start().Rec(RecordType::BinaryArray).I32(1).U8(6)),
      "invalid array shape 0x06");
  add("negative array length", std::move(Start().Rec(RecordType::ArraySingleString).I32(1).I32(-5)),
      "negative array length -5");
  add("boxed primitive of type Null",
      std::move(Start()
                    .OneMemberClass(1, "C", "m", BinaryType::Object, 2)
                    .Rec(RecordType::MemberPrimitiveTyped)
                    .Prim(PrimitiveType::Null)),
      "invalid primitive type 0x11");
  // A Decimal travels as text, and its notation has no exponent.
  add("decimal that is not a number",
      std::move(Start()
                    .OneMemberClass(1, "C", "m", BinaryType::Object, 2)
                    .Rec(RecordType::MemberPrimitiveTyped)
                    .Prim(PrimitiveType::Decimal)
                    .Text("1e5")
                    .End()),
      "\"1e5\" is not a Decimal");
  // Object 3 reuses the class of object 1 and is itself well formed. The fault is only that it
  // sits in a member declared a string.
  add("string member holding an object",
      std::move(Start()
                    .OneMemberClass(1, "C", "m", BinaryType::String, 2)
                    .Rec(RecordType::ClassWithId)
                    .I32(3)
                    .I32(1)
                    .Null()
                    .End()),
      "member 'm' of 'C' is declared a string");
  add("string array holding a boxed int",
      std::move(Start()
                    .Rec(RecordType::ArraySingleString)
                    .I32(1)
                    .I32(1)
                    .Rec(RecordType::MemberPrimitiveTyped)
                    .Prim(PrimitiveType::Int32)
                    .I32(3)
                    .End()),
      "element 0 of an array is declared a string");
  // The four bytes are the UTF-8 form of U+1F600, which takes two UTF-16 units, while a Char holds
  // one.
  add("char beyond the basic plane",
      std::move(Start()
                    .OneMemberClass(1, "C", "m", BinaryType::Object, 2)
                    .Rec(RecordType::MemberPrimitiveTyped)
                    .Prim(PrimitiveType::Char)
                    .U8(0xF0)
                    .U8(0x9F)
                    .U8(0x98)
                    .U8(0x80)),
      "a Char beyond the basic multilingual plane");
  {
    // Structs inside structs, deeper than the limit.
    Bytes deep = Start();
    deep.OneMemberClass(1, "S", "inner", BinaryType::Object, 2);
    // Every record is the single member of the one before it. The ids run from -2 to -101, so none
    // repeats and depth is the only fault.
    for (int i = 0; i < 100; ++i) deep.Rec(RecordType::ClassWithId).I32(-2 - i).I32(1);
    add("deep nesting", std::move(deep), "objects nest deeper than 64 levels");
  }
  return cases;
}

TEST(NrbfMalformed, EachCaseIsAnErrorWithItsReasonAndOffset) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Result<Graph> graph = Read(c.bytes.data);
    ASSERT_FALSE(graph.ok());
    EXPECT_NE(graph.error().message.find(c.message), std::string::npos) << graph.error().message;
    // The offset may equal the size, since running out of input is reported at its end.
    EXPECT_LE(graph.error().offset, c.bytes.data.size());
    EXPECT_NE(graph.error().message.find("(at byte " + std::to_string(graph.error().offset) + ")"),
              std::string::npos)
        << graph.error().message;
  }
}

TEST(NrbfMalformed, EveryTruncationOfAValidFileIsAnError) {
  Binder binder;
  mirror::BindSaveRecords(binder);
  for (const auto& bytes : {binder.Save(mirror::Samples::Full()).value(),
                            binder.Save(save_samples::Social<mirror::SocialDataEntity>()).value()}) {
    // The whole file must read, so that each failure below is due to the cut alone.
    ASSERT_TRUE(Read(bytes).ok());
    // The cuts run from empty input to one byte short. The last one removes only the message end,
    // which is required too.
    for (size_t length = 0; length < bytes.size(); ++length) {
      Result<Graph> graph = Read(std::span(bytes.data(), length));
      ASSERT_FALSE(graph.ok()) << "cut at " << length;
      // An offset past the cut would mean that the reader had looked beyond the span it was given.
      EXPECT_LE(graph.error().offset, length);
    }
  }
}

TEST(NrbfMalformed, NestingUpToTheLimitStillReads) {
  Bytes b = Start();
  b.OneMemberClass(1, "S", "inner", BinaryType::Object, 2);
  // The first object and these 63 make 64 levels, exactly the limit.
  for (int i = 0; i < 63; ++i) b.Rec(RecordType::ClassWithId).I32(-2 - i).I32(1);
  // The null fills the innermost member. As each object has just one, that completes the whole
  // chain at once.
  b.Null().End();
  EXPECT_TRUE(Read(b.data).ok()) << Read(b.data).error().message;
}

TEST(NrbfMalformed, TheMemoryBudgetBindsValidFilesToo) {
  Binder binder;
  mirror::BindSaveRecords(binder);
  std::vector<uint8_t> bytes = binder.Save(mirror::Samples::Full()).value();
  ReadOptions tight;
  // The budget is 16384 bytes of graph in memory, not of input. The same bytes are read again
  // below with the default options, so the file itself is not at fault.
  tight.maxGraphBytes = 16 * 1024;
  Result<Graph> graph = Read(bytes, tight);
  ASSERT_FALSE(graph.ok());
  EXPECT_NE(graph.error().message.find("more than the allowed 16384 bytes"), std::string::npos);
  EXPECT_TRUE(Read(bytes).ok());
}

TEST(NrbfMalformed, CyclesReadAsGraphsButNotAsRecords) {
  // A LevelData whose name is itself: the graph is fine, the record cannot hold it.
  Bytes b = Start();
  // The reference names the object whose members are still being read, so its id must be
  // resolvable although the object is unfinished.
  b.OneMemberClass(1, "LevelData", "name", BinaryType::Object, 2).Reference(1).End();
  Result<Graph> graph = Read(b.data);
  ASSERT_TRUE(graph.ok()) << graph.error().message;
  Binder binder;
  mirror::BindSaveRecords(binder);
  Result<mirror::LevelData> level = binder.FromGraph<mirror::LevelData>(graph.value());
  ASSERT_FALSE(level.ok());
  // The binder sees an object where it wants a string and stops there, so it never follows the
  // cycle.
  EXPECT_EQ(level.error().message, "name is an object of class 'LevelData', not a string");
}

TEST(NrbfMalformed, AStructThatContainsItselfReadsButDoesNotWrite) {
  // Written in place, yet referring to itself by its id.
  Bytes b = Start();
  // The outer object declares a member of class S. The value has no reference to it, so the next
  // record fills the member directly.
  b.Rec(RecordType::ClassWithMembersAndTypes)
      .I32(1)
      .Text("Holder")
      .I32(1)
      .Text("s")
      .Kind(BinaryType::Class)
      .Text("S")
      .I32(2)
      .I32(2);
  // The negative id marks a value written inside its holder. Its only member refers back to that
  // same id, which closes the loop.
  b.Rec(RecordType::ClassWithMembersAndTypes)
      .I32(-3)
      .Text("S")
      .I32(1)
      .Text("self")
      .Kind(BinaryType::Class)
      .Text("S")
      .I32(2)
      .I32(2)
      .Reference(-3)
      .End();
  Result<Graph> graph = Read(b.data);
  ASSERT_TRUE(graph.ok()) << graph.error().message;
  // The writer puts such a value out in full wherever it is held, so this one would never end. It
  // has to notice the loop and return an error.
  Result<std::vector<uint8_t>> bytes = Write(graph.value());
  ASSERT_FALSE(bytes.ok());
  EXPECT_NE(bytes.error().message.find("contains itself"), std::string::npos);
}

}  // namespace
}  // namespace glow::nrbf
