/*
 * Decodes, encodes, checks and repairs UTF-8 text. DecodeUtf8 is the one place that judges a
 * sequence; IsValidUtf8 and SanitizeUtf8 first skip the ASCII start of the text and then step
 * through the rest with it. Both treat a returned U+FFFD as the sign of bad input.
 */
#include "engine/io/nrbf_utf8.h"

#include <cstring>

namespace glow::nrbf {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the text's leading run of ASCII, taken eight bytes at a time: the usual
// text has nothing else.
size_t AsciiPrefix(std::string_view bytes) {
  size_t pos = 0;
  for (uint64_t word; pos + 8 <= bytes.size(); pos += 8) {
    // Copied rather than read through a cast pointer, because the text may start at any alignment.
    std::memcpy(&word, bytes.data() + pos, 8);
    // Tests the top bit of all eight bytes at once. The byte loop below then finds the exact place
    // within the word and handles a tail shorter than eight.
    if (word & 0x8080808080808080u) break;
  }
  while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

// The caller must pass a pos below text.size(), as the lead byte is read unchecked.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = at(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  size_t length;
  char32_t code;
  // The allowed range of the second byte excludes overlong forms, surrogates and values
  // above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
    code = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++pos;
    return kReplacement;
  }
  size_t i = pos + 1;
  for (size_t k = 1; k < length; ++k, ++i) {
    if (i >= text.size()) break;
    unsigned char byte = at(i);
    bool ok = k == 1 ? InRange(byte, low, high) : InRange(byte, 0x80, 0xBF);
    if (!ok) break;
    // Each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
    code = (code << 6) | (byte & 0x3F);
  }
  // Stops before the byte that did not fit, so E2 82 41 gives one U+FFFD and the 0x41 is decoded
  // next as 'A'.
  if (i - pos != length) {
    pos = i;
    return kReplacement;
  }
  pos = i;
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  // A surrogate has no UTF-8 form, so a lone UTF-16 half comes out as U+FFFD.
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = AsciiPrefix(bytes);
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
    } else if (DecodeUtf8(bytes, pos) == kReplacement) {
      return false;  // U+FFFD itself is valid, but rare enough to take the slow path
    }
  }
  return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
  size_t pos = AsciiPrefix(bytes);
  if (pos == bytes.size()) return std::string(bytes);  // the common all-ASCII case
  std::string out(bytes.substr(0, pos));
  out.reserve(bytes.size());
  while (pos < bytes.size()) {
    size_t start = pos;
    char32_t code = DecodeUtf8(bytes, pos);
    if (code == kReplacement) {
      // This takes three bytes even where one bad byte stood, so the result can outgrow the
      // reserved size. A genuine U+FFFD comes out unchanged.
      AppendUtf8(out, code);
    } else {
      out.append(bytes.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace glow::nrbf
