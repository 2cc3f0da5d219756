// Hand-assembled streams of the binary object-graph format, for tests of what the runtime
// itself never writes (forward references, untyped class records, odd shapes, broken input).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/io/nrbf_types.h"

namespace glow::nrbf::test {

// Builds a stream by appending to one byte vector, which tests then read directly. Every method
// returns the same object, so calls chain in the order the bytes should appear, and the record
// helpers write a type byte followed by its fields. Nothing is validated, which lets a test leave
// a record incomplete or contradictory.
struct Bytes {
  std::vector<uint8_t> data;

  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& Rec(RecordType t) { return U8(static_cast<uint8_t>(t)); }
  Bytes& Kind(BinaryType t) { return U8(static_cast<uint8_t>(t)); }
  Bytes& Prim(PrimitiveType t) { return U8(static_cast<uint8_t>(t)); }
  template <class T>
  Bytes& Raw(T v) {
    // The bytes are copied in the host's order, which matches the format on little-endian
    // machines.
    size_t at = data.size();
    data.resize(at + sizeof(T));
    std::memcpy(data.data() + at, &v, sizeof(T));
    return *this;
  }
  Bytes& I32(int32_t v) { return Raw(v); }
  // A LengthPrefixedString.
  Bytes& Text(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // Seven bits go out per byte, lowest first, and the top bit means more follow: a length of 300
    // gives 0xAC 0x02. The loop runs at least once, so an empty text still writes its zero length.
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      U8(length ? byte | 0x80 : byte);
    } while (length);
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Header(int32_t root = 1) {
    // After the root id come the header id and the major and minor format version.
    return Rec(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
  }
  Bytes& Library(int32_t id, std::string_view name) {
    return Rec(RecordType::BinaryLibrary).I32(id).Text(name);
  }
  Bytes& String(int32_t id, std::string_view text) {
    return Rec(RecordType::BinaryObjectString).I32(id).Text(text);
  }
  Bytes& Reference(int32_t id) { return Rec(RecordType::MemberReference).I32(id); }
  Bytes& Null() { return Rec(RecordType::ObjectNull); }
  Bytes& End() { return Rec(RecordType::MessageEnd); }
  // ClassWithMembersAndTypes of one member declared `kind` (no additional info).
  Bytes& OneMemberClass(int32_t id, std::string_view name, std::string_view member, BinaryType kind,
                        int32_t library) {
    // The member's value is not written, so the caller appends it next.
    return Rec(RecordType::ClassWithMembersAndTypes)
        .I32(id)
        .Text(name)
        .I32(1)
        .Text(member)
        .Kind(kind)
        .I32(library);
  }
};

}  // namespace glow::nrbf::test
