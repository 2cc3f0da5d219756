/*
 * Finds the assets folder, builds paths inside it and reads files whole. The root is looked up on
 * first use and then kept in one static string, which SetAssetsRoot can replace and AssetPath
 * reads on each call.
 */
#include "engine/base/assets.h"

#include <cstdlib>
#include <filesystem>

#include "engine/io/whole_file.h"

namespace glow {
namespace fs = std::filesystem;
namespace {

std::string FindRoot() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("GLOW_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      // The project.json inside is the mark, so an unrelated folder called "assets" does not end
      // the search.
      if (fs::exists(dir / "assets" / "project.json")) return (dir / "assets").string();
      // The root directory is its own parent; without this the loop would never end.
      if (dir == dir.root_path()) break;
    }
  }
#ifdef GLOW_SOURCE_DIR
  return std::string(GLOW_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}

std::string& Root() {
  static std::string root = FindRoot();
  return root;
}

}  // namespace

const std::string& AssetsRoot() { return Root(); }
void SetAssetsRoot(std::string root) { Root() = std::move(root); }

std::string AssetPath(std::string_view folder, std::string_view name, std::string_view extension) {
  std::string p = Root();
  p += '/';
  p += folder;
  p += '/';
  p += name;
  p += extension;
  return p;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool ArtExists(std::string_view name) {
  return FileExists(AssetPath("art", name, ".json")) || FileExists(AssetPath("art", name, ".png"));
}

bool ReadFile(const std::string& path, std::string& out, std::string* error, size_t maxBytes) {
  std::string why;
  if (ReadWholeFile(path, out, why, maxBytes) == FileRead::Done) return true;
  if (error) *error = std::move(why);
  return false;
}

}  // namespace glow
