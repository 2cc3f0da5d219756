#pragma once
// Where the game's data lives. The folder is found once: $GLOW_ASSETS, then "assets" beside
// or above the program, then the source tree the program was built from.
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
// The whole file, or nothing when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

}  // namespace glow
