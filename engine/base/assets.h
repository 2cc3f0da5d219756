#pragma once
// Where the game's data lives. The folder is found once: $GLOW_ASSETS, then "assets" beside
// or above the program, then the source tree the program was built from.
#include <cstddef>
#include <string>
#include <string_view>

namespace glow {

const std::string& AssetsRoot();
void SetAssetsRoot(std::string root);
// AssetPath("scenes", "Start", ".json") -> <root>/scenes/Start.json
std::string AssetPath(std::string_view folder, std::string_view name, std::string_view extension);
bool FileExists(const std::string& path);
// Whether assets/art has the sprite NAME (NAME.json, procedural, or NAME.png).
bool ArtExists(std::string_view name);
// Scenes, prefabs, input tracks, art and animations are never this long: a file that is, or a
// FIFO or device named in its place, is refused rather than read without end.
inline constexpr size_t kMaxDataFileBytes = size_t{16} << 20;
// The whole file, or false (and `error`, when asked for, saying why) when it cannot be read.
bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr,
              size_t maxBytes = kMaxDataFileBytes);

}  // namespace glow
