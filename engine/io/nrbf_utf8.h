// UTF-8 as the runtime reads and writes it in the format: invalid input bytes read as U+FFFD
// (never rejected, never passed on), chars are UTF-16 code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glow::nrbf {

// Decodes one code point at `text[pos]`, advancing pos past it; an invalid or cut sequence
// gives U+FFFD and advances past its longest valid start (at least one byte).
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
// `bytes` with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace glow::nrbf
