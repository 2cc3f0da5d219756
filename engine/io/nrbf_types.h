// The enumerations of the .NET binary object-graph format ([MS-NRBF]), with the values the
// format stores on the wire.
#pragma once

#include <cstdint>
#include <string_view>

namespace glow::nrbf {

// The first byte of every record.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member or array element is declared: what the reader finds in its place.
enum class BinaryType : uint8_t {
  Primitive = 0,       // raw value of the primitive type, no record
  String = 1,          // a string record, a reference or null
  Object = 2,          // any record: boxed primitive, string, object, reference, null
  SystemClass = 3,     // an object of a class of the runtime library, named
  Class = 4,           // an object of a class of another library, named with its library
  ObjectArray = 5,     // object[]
  StringArray = 6,     // string[]
  PrimitiveArray = 7,  // a single-dimension array of one primitive type
};

enum class PrimitiveType : uint8_t {
  None = 0,  // not a wire value: the "no primitive" of a type that is not primitive
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// True for the primitive types a value can have (not None, Null or String).
bool IsValuePrimitive(PrimitiveType type);
// True for the array shapes that carry lower bounds.
bool HasLowerBounds(BinaryArrayType shape);

std::string_view Name(RecordType type);
std::string_view Name(BinaryType type);
std::string_view Name(PrimitiveType type);
std::string_view Name(BinaryArrayType shape);

}  // namespace glow::nrbf
