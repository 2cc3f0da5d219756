/*
 * Turns lists and dictionaries into the graph nodes the runtime would serialize, and gets their
 * entries back out of such nodes. For writing, TypeRefs are composed from the inside out, a shape
 * is derived from them, and MakeList or MakeDictionary fills that shape through a GraphBuilder.
 * Capacity, version and hash size are computed from the entry count alone. Reading checks just the
 * members it needs and ignores the version, comparer and hash size.
 */
#include "engine/io/nrbf_collections.h"

namespace glow::nrbf {

namespace {

// The library-qualified form is what a type needs when it appears as a generic argument.
std::string Qualified(std::string_view systemName) {
  return std::string(systemName) + ", " + std::string(kSystemLibrary);
}

std::string_view SystemName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "System.Boolean";
    case PrimitiveType::Byte:
      return "System.Byte";
    case PrimitiveType::Char:
      return "System.Char";
    case PrimitiveType::Decimal:
      return "System.Decimal";
    case PrimitiveType::Double:
      return "System.Double";
    case PrimitiveType::Int16:
      return "System.Int16";
    case PrimitiveType::Int32:
      return "System.Int32";
    case PrimitiveType::Int64:
      return "System.Int64";
    case PrimitiveType::SByte:
      return "System.SByte";
    case PrimitiveType::Single:
      return "System.Single";
    case PrimitiveType::TimeSpan:
      return "System.TimeSpan";
    case PrimitiveType::DateTime:
      return "System.DateTime";
    case PrimitiveType::UInt16:
      return "System.UInt16";
    case PrimitiveType::UInt32:
      return "System.UInt32";
    case PrimitiveType::UInt64:
      return "System.UInt64";
    // Kinds without a name of their own here fall back to the root class.
    default:
      return "System.Object";
  }
}

// How a member holding an array of `element` is declared.
TypeInfo ArrayOf(const TypeInfo& element) {
  // Primitives, strings and plain objects have array kinds of their own. For the rest the array is
  // a class named after the element: a LevelData record gives "LevelData[]" in the same library,
  // while a system class carries no library.
  switch (element.kind) {
    case BinaryType::Primitive:
      return TypeInfo::PrimitiveArray(element.primitive);
    case BinaryType::String:
      return TypeInfo::StringArray();
    case BinaryType::Object:
      return TypeInfo::ObjectArray();
    case BinaryType::Class:
      return TypeInfo::Class(element.className + "[]", element.library);
    default:
      return TypeInfo::SystemClass(element.className + "[]");
  }
}

// What the unused slots of a list's array hold: the element type's default.
Value DefaultOf(const TypeInfo& element) {
  // Everything that is not a primitive defaults to null, nested lists and nullables included.
  if (element.kind != BinaryType::Primitive) return std::monostate{};
  switch (element.primitive) {
    case PrimitiveType::Boolean:
      return false;
    case PrimitiveType::Byte:
      return uint8_t{0};
    case PrimitiveType::SByte:
      return int8_t{0};
    case PrimitiveType::Char:
      return Char{};
    case PrimitiveType::Int16:
      return int16_t{0};
    case PrimitiveType::UInt16:
      return uint16_t{0};
    case PrimitiveType::Int32:
      return int32_t{0};
    case PrimitiveType::UInt32:
      return uint32_t{0};
    case PrimitiveType::Int64:
      return int64_t{0};
    case PrimitiveType::UInt64:
      return uint64_t{0};
    case PrimitiveType::Single:
      return 0.0f;
    case PrimitiveType::Double:
      return 0.0;
    case PrimitiveType::Decimal:
      return Decimal{};
    case PrimitiveType::TimeSpan:
      return TimeSpan{};
    case PrimitiveType::DateTime:
      return DateTime{};
    default:
      return std::monostate{};
  }
}

// The outer brackets enclose the argument list and the inner ones each argument, because a
// qualified name contains commas itself. Two arguments give "[[A, lib],[B, lib]]".
std::string Arguments(const TypeRef& a) { return "[[" + a.qualifiedName + "]]"; }
std::string Arguments(const TypeRef& a, const TypeRef& b) {
  return "[[" + a.qualifiedName + "],[" + b.qualifiedName + "]]";
}

// The runtime's table of primes for hash sizes; past its end it searches odd numbers.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(int64_t n) {
  if (n % 2 == 0) return n == 2;
  // Trial division by odd numbers up to the square root. The 64-bit type keeps d * d from
  // overflowing for any n in the int32_t range.
  for (int64_t d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

int64_t PrimeAtLeast(int64_t min) {
  // The table ascends, so the first entry that is large enough is the smallest such one: 0 gives
  // 3, 6 gives 7 and 14 gives 17.
  for (int32_t prime : kPrimes) {
    if (prime >= min) return prime;
  }
  // Setting the lowest bit starts the search at an odd number, and steps of two keep it odd.
  // Primes one above a multiple of 101 are passed over as well, so the result need not be the
  // nearest prime.
  for (int64_t n = min | 1; n < 0x7FFFFFFF; n += 2) {
    if (IsPrime(n) && (n - 1) % 101 != 0) return n;
  }
  // Reached only when no candidate is left below the int32_t maximum.
  return min;
}

}  // namespace

TypeRef PrimitiveRef(PrimitiveType type) {
  return {TypeInfo::Primitive(type), Qualified(SystemName(type))};
}

TypeRef StringRef() { return {TypeInfo::String(), Qualified("System.String")}; }

TypeRef RecordRef(const std::string& className, const std::string& library) {
  // A record's library is its own, so the system library is not appended here.
  return {TypeInfo::Class(className, library), className + ", " + library};
}

TypeRef ListRef(const TypeRef& element) {
  std::string name = std::string(kListClass) + Arguments(element);
  // The declared name leaves out the list's own library but keeps those of its arguments. The
  // qualified name adds it, for use when this list is itself an argument of another generic type.
  return {TypeInfo::SystemClass(name), Qualified(name)};
}

TypeRef DictionaryRef(const TypeRef& key, const TypeRef& value) {
  std::string name = std::string(kDictionaryClass) + Arguments(key, value);
  return {TypeInfo::SystemClass(name), Qualified(name)};
}

TypeRef NullableRef(const TypeRef& primitive) {
  std::string name = "System.Nullable`1" + Arguments(primitive);
  return {TypeInfo::SystemClass(name), Qualified(name)};
}

int32_t ListCapacity(size_t count) {
  if (count == 0) return 0;
  // The first Add makes room for four and each later growth doubles it, so 5 items give 8 and 100
  // give 128. Counting in 64 bits lets the doubling pass the int32_t range before the result is
  // clamped.
  int64_t capacity = 4;
  while (capacity < static_cast<int64_t>(count)) capacity *= 2;
  return static_cast<int32_t>(std::min<int64_t>(capacity, 0x7FFFFFFF));
}

int32_t DictionaryHashSize(size_t count) {
  if (count == 0) return 0;
  // The first Add allocates the smallest prime, 3. From there the sizes run 7, 17, 37: 4 entries
  // need PrimeAtLeast(6) = 7, and 8 need PrimeAtLeast(14) = 17.
  int64_t size = PrimeAtLeast(0);
  // The table grows when an Add finds it full: to the first prime of at least twice the count.
  while (size < static_cast<int64_t>(count)) size = PrimeAtLeast(2 * size);
  return static_cast<int32_t>(size);
}

ListShape ListShapeOf(const TypeRef& element) {
  // The members stand in the order in which MakeList supplies its values, so the two must change
  // together.
  return {element.declared,
          ClassLayout{ListRef(element).declared.className,
                      {},
                      {{"_items", ArrayOf(element.declared)},
                       {"_size", TypeInfo::Primitive(PrimitiveType::Int32)},
                       {"_version", TypeInfo::Primitive(PrimitiveType::Int32)}}},
          DefaultOf(element.declared)};
}

DictionaryShape DictionaryShapeOf(const TypeRef& key, const TypeRef& value) {
  std::string pairName = std::string(kPairClass) + Arguments(key, value);
  DictionaryShape shape;
  // The comparer depends on the key type alone, so dictionaries with the same key type but
  // different value types share one comparer object.
  shape.comparer = "System.Collections.Generic.GenericEqualityComparer`1" + Arguments(key);
  shape.pair = ClassLayout{pairName, {}, {{"key", key.declared}, {"value", value.declared}}};
  shape.empty = ClassLayout{DictionaryRef(key, value).declared.className,
                            {},
                            {{"Version", TypeInfo::Primitive(PrimitiveType::Int32)},
                             {"Comparer", TypeInfo::SystemClass(shape.comparer)},
                             {"HashSize", TypeInfo::Primitive(PrimitiveType::Int32)}}};
  // The full form is the empty one plus a last member. MakeDictionary relies on this: it prepares
  // the same first three values for both and appends the array only when there are entries.
  shape.full = shape.empty;
  shape.full.members.push_back({"KeyValuePairs", TypeInfo::SystemClass(pairName + "[]")});
  return shape;
}

Value MakeList(GraphBuilder& builder, const ListShape& shape, std::vector<Value> items) {
  // Taken before the vector is padded below, as items.size() is the capacity from then on.
  auto size = static_cast<int32_t>(items.size());
  Value array;
  if (items.empty()) {
    array = builder.EmptyArray(shape.element);
  } else {
    // Pads the array to the capacity: 5 items become 8 slots, the last three holding the element
    // type's default.
    items.resize(static_cast<size_t>(ListCapacity(items.size())), shape.unused);
    array = builder.Array(shape.element, std::move(items));
  }
  // The count appears twice, as _size and as _version, since each Add raises the version by one.
  return builder.Object(builder.Layout(shape.list), {array, size, size});
}

Value MakeList(GraphBuilder& builder, const TypeRef& element, std::vector<Value> items) {
  return MakeList(builder, ListShapeOf(element), std::move(items));
}

Value MakeDictionary(GraphBuilder& builder, const DictionaryShape& shape,
                     std::vector<std::pair<Value, Value>> pairs) {
  auto count = static_cast<int32_t>(pairs.size());
  // The values follow the member order of the shape: Version, which equals the number of Adds,
  // then Comparer and HashSize.
  std::vector<Value> values = {count, builder.Singleton(shape.comparer),
                               DictionaryHashSize(pairs.size())};
  // An empty dictionary has a hash size of 0 and uses the layout without KeyValuePairs.
  if (pairs.empty()) return builder.Object(builder.Layout(shape.empty), std::move(values));
  LayoutId pairLayout = builder.Layout(shape.pair);
  std::vector<Value> items;
  items.reserve(pairs.size());
  // The last argument marks each entry as a value type, because KeyValuePair`2 is a struct. Every
  // entry is a new node with the same layout.
  for (auto& [k, v] : pairs) items.push_back(builder.Object(pairLayout, {k, v}, true));
  values.push_back(builder.Array(TypeInfo::SystemClass(shape.pair.name), std::move(items)));
  return builder.Object(builder.Layout(shape.full), std::move(values));
}

Value MakeDictionary(GraphBuilder& builder, const TypeRef& key, const TypeRef& value,
                     std::vector<std::pair<Value, Value>> pairs) {
  return MakeDictionary(builder, DictionaryShapeOf(key, value), std::move(pairs));
}

Result<std::vector<Value>> ReadList(const Graph& graph, const ClassNode& list) {
  const Value* items = graph.Member(list, "_items");
  const Value* size = graph.Member(list, "_size");
  if (!items || !size) return Error{"a list without _items or _size"};
  const int32_t* count = std::get_if<int32_t>(size);
  if (!count || *count < 0) return Error{"a list whose _size is not a count"};
  // Returns before _items is examined, so a list of size 0 is accepted whatever that member holds.
  if (*count == 0) return std::vector<Value>{};
  const ArrayNode* array = graph.ArrayAt(*items);
  if (!array || array->lengths.size() != 1) return Error{"a list whose _items is not an array"};
  // An array longer than the size is normal, as the rest is spare capacity. The cast is sound
  // because negative counts were turned away above.
  if (static_cast<size_t>(*count) > array->items.size()) {
    return Error{"a list whose _size " + std::to_string(*count) + " exceeds its array of " +
                 std::to_string(array->items.size())};
  }
  // Copies only the used slots, so with a size of 5 in an array of 8 the three padding values are
  // dropped.
  return std::vector<Value>(array->items.begin(), array->items.begin() + *count);
}

Result<std::vector<std::pair<Value, Value>>> ReadDictionary(const Graph& graph,
                                                            const ClassNode& dictionary) {
  std::vector<std::pair<Value, Value>> pairs;
  const Value* entries = graph.Member(dictionary, "KeyValuePairs");
  if (!entries || IsNull(*entries)) return pairs;  // an empty dictionary has no array
  const ArrayNode* array = graph.ArrayAt(*entries);
  if (!array || array->lengths.size() != 1) {
    return Error{"a dictionary whose KeyValuePairs is not an array"};
  }
  pairs.reserve(array->items.size());
  // The entries share one layout: their members are looked up once for it.
  LayoutId layout = ~LayoutId{0};
  // -1 marks a member that has not been found, which the range check in the lambda turns into a
  // null pointer.
  int keyAt = -1, valueAt = -1;
  for (const Value& item : array->items) {
    const ClassNode* pair = graph.ClassAt(item);
    // The starting id matches no real layout, so the first pair triggers the lookup. An entry with
    // another layout triggers it again, which keeps the positions right for mixed arrays.
    if (pair && pair->layout != layout) {
      layout = pair->layout;
      keyAt = graph.LayoutOf(*pair).Find("key");
      valueAt = graph.LayoutOf(*pair).Find("value");
    }
    // The index is also checked against the values the object holds, not just against its layout.
    // The lambda dereferences pair, so it may only be called when pair is not null.
    auto at = [&](int index) {
      return index >= 0 && static_cast<size_t>(index) < pair->values.size()
                 ? &pair->values[static_cast<size_t>(index)]
                 : nullptr;
    };
    const Value* key = pair ? at(keyAt) : nullptr;
    const Value* value = pair ? at(valueAt) : nullptr;
    // A null slot in the array ends up here too, since it refers to no class object.
    if (!key || !value) return Error{"a dictionary entry that is not a key and value pair"};
    // Keys are passed on as they stand. Null and repeated ones are left for the caller to judge,
    // as the dictionary codec does.
    pairs.emplace_back(*key, *value);
  }
  return pairs;
}

}  // namespace glow::nrbf
