/*
 * Classifies and names the format's enumeration values. The functions keep no state and accept
 * values outside the enumerations, since a byte cast to one of these types need not match an
 * enumerator: the predicates answer false and the Name overloads return a fallback text. The
 * returned views point to string literals, so they stay valid for the whole run of the program.
 */
#include "engine/io/nrbf_types.h"

namespace glow::nrbf {

// Works as a validity check on declared types: Mismatch and the writer's ValidType refuse a
// primitive type for which this is false.
bool IsValuePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      return true;
    // Takes None, Null and String as well as numbers with no enumerator, such as 4.
    default:
      return false;
  }
}

// The writer's CheckGraph uses this to demand one lower bound per dimension for the offset shapes
// and none for the others.
bool HasLowerBounds(BinaryArrayType shape) {
  return shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
         shape == BinaryArrayType::RectangularOffset;
}

std::string_view Name(RecordType type) {
  // There is no default case, so a compiler that checks enum switches can report an enumerator
  // that has no name here.
  switch (type) {
    case RecordType::SerializedStreamHeader:
      return "SerializedStreamHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  // Reached for numbers between and beyond the enumerators, such as 18 to 20 or 23.
  return "unknown record type";
}

std::string_view Name(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  // Reached for a kind of 8 or more, as the enumerators run from 0 to 7 without a gap.
  return "unknown binary type";
}

std::string_view Name(PrimitiveType type) {
  // None, Null and String have names here although IsValuePrimitive refuses them, so a message
  // about a bad type can still name it.
  switch (type) {
    case PrimitiveType::None:
      return "None";
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  // Reached for 4, the gap between Char and Decimal, and for 19 and above.
  return "unknown primitive type";
}

std::string_view Name(BinaryArrayType shape) {
  switch (shape) {
    case BinaryArrayType::Single:
      return "Single";
    case BinaryArrayType::Jagged:
      return "Jagged";
    case BinaryArrayType::Rectangular:
      return "Rectangular";
    case BinaryArrayType::SingleOffset:
      return "SingleOffset";
    case BinaryArrayType::JaggedOffset:
      return "JaggedOffset";
    case BinaryArrayType::RectangularOffset:
      return "RectangularOffset";
  }
  // Reached for a shape of 6 or more.
  return "unknown array shape";
}

}  // namespace glow::nrbf
