// The binder: records in and out, the whitelist, names across runtime versions, the tolerant
// hooks, and the collection forms' numbers.
#include "engine/io/nrbf_binder.h"

#include <gtest/gtest.h>

#include "tests/unit/io/nrbf_bytes.h"
#include "tests/unit/io/nrbf_records.h"

namespace glow::nrbf {
namespace {

using mirror::LevelData;
using mirror::OverworldData;
using mirror::PlayData;
using mirror::Samples;
using mirror::SocialDataEntity;

// The fixture gives each test a fresh binder with the save record classes already bound. Most
// tests turn a sample record into bytes or a Graph, alter the graph's layouts or nodes by hand,
// then ask the binder for a record and compare it, or the exact error text, with what they expect.
// A layout is shared by the objects of its class, so one edit there changes them all, while an
// edit to a node's values touches that object alone. The collection and type-name tests at the end
// need no binder and check plain functions against tables.
struct NrbfBinder : ::testing::Test {
  NrbfBinder() { mirror::BindSaveRecords(binder); }

  Graph GraphOf(const PlayData& data) {
    Result<Graph> graph = binder.ToGraph(data);
    // This is EXPECT because ASSERT returns without a value and would not compile in a function
    // that returns a Graph. On failure the empty Graph below lets the test go on and fail at its
    // own checks.
    EXPECT_TRUE(graph.ok()) << graph.error().message;
    return graph ? std::move(graph).value() : Graph{};
  }

  Binder binder;
};

TEST_F(NrbfBinder, RecordsRoundTrip) {
  // The default record covers empty collections and unset members, and the other two cover filled
  // and partly filled ones.
  for (const PlayData& data : {PlayData{}, Samples::Full(), Samples::Partial()}) {
    Result<std::vector<uint8_t>> bytes = binder.Save(data);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    Result<PlayData> back = binder.Load<PlayData>(bytes.value());
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back.value(), data);
  }
  for (const SocialDataEntity& social :
       {SocialDataEntity{}, save_samples::Social<SocialDataEntity>()}) {
    Result<SocialDataEntity> back = binder.Load<SocialDataEntity>(binder.Save(social).value());
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back.value(), social);
  }
}

TEST_F(NrbfBinder, BuildsOnlyListedClassesAtTheirPlaces) {
  Graph graph = GraphOf(Samples::Full());
  for (ClassLayout& layout : graph.layouts) {
    // Only the layout's name changes and the members still fit, so the refusal can come from the
    // class name alone.
    if (layout.name == "PlayData") layout.name = "Evil.Gadget";
  }
  Result<PlayData> root = binder.FromGraph<PlayData>(graph);
  ASSERT_FALSE(root.ok());
  EXPECT_EQ(root.error().message,
            "the root is of class 'Evil.Gadget', which is not in the list of record types");

  // A listed class where another one belongs is refused just the same.
  Result<OverworldData> wrong = binder.FromGraph<OverworldData>(GraphOf(Samples::Full()));
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error().message, "the root is of class 'PlayData', bound to another record type");

  Graph swapped = GraphOf(Samples::Full());
  for (ClassLayout& layout : swapped.layouts) {
    // The new name is itself a listed class and the root stays valid, so the error arises one
    // level down. Its path gives the member and then the dictionary key.
    if (layout.name == "OverworldData") layout.name = "LevelData";
  }
  Result<PlayData> inner = binder.FromGraph<PlayData>(swapped);
  ASSERT_FALSE(inner.ok());
  EXPECT_EQ(inner.error().message,
            "overworldDataDict.Overworld-1 is of class 'LevelData', bound to another record type");
}

// Renames every library and runtime version in the graph's names.
void Rename(Graph& graph, const std::string& from, const std::string& to) {
  auto replace = [&](std::string& text) {
    // Each pass searches from the start of the text again, so `to` must not contain `from`, or the
    // loop would never end. Repeating the search is what reaches names nested inside generic
    // arguments, where the same library can occur several times.
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  };
  for (ClassLayout& layout : graph.layouts) {
    replace(layout.name);
    replace(layout.library);
    // Member names are left alone. Only the declared types of members carry class and library
    // names.
    for (MemberInfo& member : layout.members) {
      replace(member.type.className);
      replace(member.type.library);
    }
  }
  for (Node& node : graph.nodes) {
    // An array keeps its element type in its own node and not in a layout, so the loop over the
    // layouts does not reach it.
    if (auto* array = std::get_if<ArrayNode>(&node)) {
      replace(array->element.className);
      replace(array->element.library);
    }
  }
}

TEST_F(NrbfBinder, ClassNamesMatchWhateverTheLibraryAndRuntimeVersion) {
  Graph graph = GraphOf(Samples::Full());
  Rename(graph, "Version=4.0.0.0", "Version=2.0.0.0");
  Rename(graph, std::string(kGameLibrary),
         "Glowtrail-Old, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  // The renamed graph goes out to bytes and back in through Load, so the reader and the writer
  // must cope with the foreign names as well as the binder.
  Result<std::vector<uint8_t>> bytes = Write(graph);
  ASSERT_TRUE(bytes.ok()) << bytes.error().message;
  Result<PlayData> back = binder.Load<PlayData>(bytes.value());
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(back.value(), Samples::Full());
}

TEST_F(NrbfBinder, AResolverMapsRenamedClassesOntoTheListOnly) {
  Graph graph = GraphOf(Samples::Full());
  Rename(graph, "LevelData", "OldLevelRecord");
  // Without a resolver the old name is simply unknown. This also proves that the rename took
  // effect, so the success further down is owed to the resolver.
  ASSERT_FALSE(binder.FromGraph<PlayData>(graph).ok());

  binder.SetResolver(
      [](std::string_view library, std::string_view name) -> std::optional<std::string> {
        // The library is stripped first, so the comparisons below hold for whichever assembly the
        // name came from.
        std::optional<std::string> bare = BareNameResolver(library, name);
        if (bare && *bare == "OldLevelRecord") return "LevelData";
        if (bare && *bare == "Evil.Gadget") return "Evil.Gadget";  // not in the list: still refused
        return bare;
      });
  Result<PlayData> migrated = binder.FromGraph<PlayData>(graph);
  ASSERT_TRUE(migrated.ok()) << migrated.error().message;
  EXPECT_EQ(migrated.value(), Samples::Full());

  // The resolver is still set and passes this name through unchanged. The load must fail all the
  // same, because what a resolver returns is still looked up in the list.
  Rename(graph, "PlayData", "Evil.Gadget");
  EXPECT_FALSE(binder.FromGraph<PlayData>(graph).ok());
}

TEST_F(NrbfBinder, DictionariesTheRuntimeCouldNotRebuildFailUnlessTolerant) {
  // addons with a repeated key and a null key, as a damaged or foreign file may hold.
  Graph graph = GraphOf(Samples::Full());
  // Finds a key-value pair by its number, since the keys are what the test overwrites. A pair is a
  // class node with two values, the key at 0 and the number at 1. The pointer leads into
  // graph.nodes, so it holds only while no node is added.
  auto pairOf = [&](int32_t value) -> ClassNode* {
    for (Node& node : graph.nodes) {
      auto* pair = std::get_if<ClassNode>(&node);
      if (pair && pair->values.size() == 2 && pair->values[1] == Value{value}) return pair;
    }
    return nullptr;
  };
  // The lines below dereference these results unchecked, so a changed sample must stop the test
  // here.
  ASSERT_TRUE(pairOf(-7) && pairOf(3) && pairOf(42));
  pairOf(-7)->values[0] = pairOf(3)->values[0];  // "extraLife" again
  Result<PlayData> repeated = binder.FromGraph<PlayData>(graph);
  ASSERT_FALSE(repeated.ok());
  // The path names the key that occurs twice, not the number stored under it.
  EXPECT_EQ(repeated.error().message, "addons.extraLife repeats a key");
  // A default Value is null. The repeated key from above is still in the graph, yet the null key
  // is the error reported next.
  pairOf(42)->values[0] = Value{};
  Result<PlayData> nullKey = binder.FromGraph<PlayData>(graph);
  ASSERT_FALSE(nullKey.ok());
  EXPECT_EQ(nullKey.error().message, "addons has a null key");

  // The same graph is read again with both defects in place, so only the setting differs.
  binder.SetTolerantDictionaries(true);
  Result<PlayData> tolerant = binder.FromGraph<PlayData>(graph);
  ASSERT_TRUE(tolerant.ok()) << tolerant.error().message;
  // The pair with 3 keeps "extraLife", the one with -7 is dropped as its repeat, and the one with
  // 42 goes because its key is null. The empty string is a key like any other and stays.
  std::vector<std::pair<std::string, int32_t>> kept = {
      {"extraLife", 3}, {"emoji-\U0001F600", INT32_MAX}, {"", INT32_MIN}};
  EXPECT_EQ(tolerant.value().addons, kept);
  // Dropping pairs in one dictionary must leave the others whole.
  EXPECT_EQ(tolerant.value().levelDataDict, Samples::Full().levelDataDict);
}

TEST_F(NrbfBinder, ErrorsSayWhereInTheRecordTheyAre) {
  Graph graph = GraphOf(Samples::Full());
  for (ClassLayout& layout : graph.layouts) {
    // Members are matched by name, not by position. The value is still in its slot, but under a
    // name the record does not know, so the error names the member that was looked for.
    if (layout.name == "LevelData") layout.members[1].name = "timeLimit";
  }
  Result<PlayData> missing = binder.FromGraph<PlayData>(graph);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "levelDataDict.Level-1-1.timeMax is missing");

  Graph typed = GraphOf(Samples::Full());
  for (Node& node : typed.nodes) {
    auto* object = std::get_if<ClassNode>(&node);
    if (object && typed.layouts[object->layout].name == "SocialDataEntity") continue;
    // An object's values follow the order of its layout's members, and index 4 of PlayData is
    // currentLevel. The number replaces the string without touching the declared type.
    if (object && typed.layouts[object->layout].name == "PlayData") object->values[4] = Value{5};
  }
  Result<PlayData> wrong = binder.FromGraph<PlayData>(typed);
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error().message, "currentLevel is the Int32 5, not a string");

  Result<Graph> social = binder.ToGraph(SocialDataEntity{true, {"first", "second"}});
  ASSERT_TRUE(social.ok()) << social.error().message;
  for (Node& node : social.value().nodes) {
    auto* array = std::get_if<ArrayNode>(&node);
    // The list's strings sit in a separate array node, which is found here by its element type.
    // Index 1 is "second". The error path marks an element with [] and leaves out its index.
    if (array && array->element.kind == BinaryType::String) array->items[1] = Value{5};
  }
  Result<SocialDataEntity> element = binder.FromGraph<SocialDataEntity>(social.value());
  ASSERT_FALSE(element.ok());
  EXPECT_EQ(element.error().message, "achievementsSent[] is the Int32 5, not a string");
}

// Later saves reuse the layouts and collection shapes the first one worked out; a copy of the
// binder works its own out, so a type bound only in the copy is written by the copy alone.
TEST_F(NrbfBinder, SavesAfterTheFirstWriteTheSameBytes) {
  Result<std::vector<uint8_t>> first = binder.Save(Samples::Full());
  ASSERT_TRUE(first.ok()) << first.error().message;
  // Byte equality is stricter than a round trip, as it also pins object ids and the order of
  // records.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(binder.Save(Samples::Full()).value(), first.value());
  Binder fresh;
  mirror::BindSaveRecords(fresh);
  // This binder has worked out its layouts from the full sample and the fresh one has not. Equal
  // bytes show that nothing from the earlier record leaks into a later save.
  EXPECT_EQ(binder.Save(Samples::Partial()).value(), fresh.Save(Samples::Partial()).value());

  struct Unbound {
    std::vector<std::pair<std::string, LevelData>> levels;
  };
  Binder partial;
  partial.Bind<Unbound>("Unbound", Field{"levels", &Unbound::levels});
  // The copy is taken before either binder has saved, so each has yet to work out the shape of the
  // levels collection.
  Binder copy = partial;
  mirror::BindSaveRecords(copy);
  Unbound record{{{"Level-1-1", LevelData{}}}};
  EXPECT_FALSE(partial.Save(record).ok());  // LevelData is not bound here
  EXPECT_TRUE(copy.Save(record).ok());
  // The failing save is repeated after the copy has succeeded. If the two shared what they worked
  // out, LevelData would now be found here too.
  EXPECT_FALSE(partial.Save(record).ok());
}

TEST_F(NrbfBinder, GraphsThatShareObjectsTooOftenAreRefused) {
  // Lists holding the next level twice: 2^25 paths through 75 objects.
  struct Chain {
    // The children are held by value, so a node reached along two paths has to be built twice in
    // the record, although the graph stores it once.
    std::vector<Chain> next;
  };
  Binder chains;
  chains.Bind<Chain>("Chain", Field{"next", &Chain::next});
  GraphBuilder b;
  LayoutId chain =
      b.Layout({"Chain",
                std::string(kGameLibrary),
                {{"next", ListRef(RecordRef("Chain", std::string(kGameLibrary))).declared}}});
  // The innermost record has an empty list, which ends the chain.
  Value below = b.Object(chain, {MakeList(b, RecordRef("Chain", std::string(kGameLibrary)), {})});
  for (int i = 0; i < 25; ++i) {
    // Both elements refer to the same object, so every level doubles the paths: 2, 4, 8 and so on
    // up to 33554432 after 25 rounds. There is no cycle, so a check for cycles alone would not
    // stop this.
    Value list = MakeList(b, RecordRef("Chain", std::string(kGameLibrary)), {below, below});
    below = b.Object(chain, {list});
  }
  // The last object built is the outermost one, and it becomes the root.
  b.graph.root = std::get<Ref>(below).node;
  Result<Chain> result = chains.FromGraph<Chain>(b.graph);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().message.find("shares its objects too often"), std::string::npos)
      << result.error().message;
}

TEST_F(NrbfBinder, SavingADictionaryWithARepeatedKeyFails) {
  PlayData data = Samples::Full();
  // The record keeps a dictionary as a vector of pairs, which can hold the same key twice. The
  // full sample already has "extraLife".
  data.addons.push_back({"extraLife", 1});
  Result<std::vector<uint8_t>> bytes = binder.Save(data);
  ASSERT_FALSE(bytes.ok());
  EXPECT_EQ(bytes.error().message, "a dictionary holds a key twice");
}

TEST(NrbfCollections, GrowthMatchesTheRuntime) {
  // Bucket counts and capacities Mono reports after that many Adds.
  const std::vector<std::pair<size_t, int32_t>> hashSizes = {
      {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}};
  // The table grows only when an Add finds it full, to the next listed prime at or above twice its
  // size. Three entries fit in 3 buckets, the fourth asks for at least 6 and gets 7, and the
  // eighth asks for at least 14 and gets 17.
  for (auto [count, size] : hashSizes) EXPECT_EQ(DictionaryHashSize(count), size) << count;
  const std::vector<std::pair<size_t, int32_t>> capacities = {
      {0, 0}, {1, 4}, {4, 4}, {5, 8}, {17, 32}};
  // The capacity starts at 4 with the first item and doubles when full, so 17 items need 32.
  for (auto [count, capacity] : capacities) EXPECT_EQ(ListCapacity(count), capacity) << count;
}

TEST(NrbfTypeName, BareNamesDropLibrariesAtEveryLevel) {
  // A comma starts a library only after a name. The comma in [,] belongs to the array's rank and
  // must survive, as must array suffixes that follow a generic argument list.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"LevelData", "LevelData"},
      {"LevelData, Assembly-CSharp, Version=0.0.0.0", "LevelData"},
      {"System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, "
       "Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       "System.Collections.Generic.List`1[[System.String]]"},
      {"System.Collections.Generic.Dictionary`2[[System.String, "
       "mscorlib],[System.Collections.Generic."
       "List`1[[LevelData, Game]], mscorlib]][]",
       "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1["
       "[LevelData]]]][]"},
      {"System.Int32[,][]", "System.Int32[,][]"},
  };
  for (auto [name, bare] : cases)
    EXPECT_EQ(BareTypeName(name), std::optional<std::string>(bare)) << name;
  // In order: no name at all, brackets never closed, a bracket never opened, one closing bracket
  // too few, and one too many.
  for (const char* bad : {"", "List`1[[A", "A]", "List`1[[A, lib]", "A[[B]]]"}) {
    EXPECT_FALSE(BareTypeName(bad)) << bad;
  }
  // These brackets balance, but a hundred levels of them are refused as well.
  EXPECT_FALSE(BareTypeName(std::string(100, '[') + "A" + std::string(100, ']')));
}

}  // namespace
}  // namespace glow::nrbf
