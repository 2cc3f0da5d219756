#pragma once
// Who the program is: the names and defaults the command line and the window show.
namespace game {

inline constexpr const char* kTitle = "Glowtrail";
inline constexpr const char* kFirstScene = "Start";  // the title scene
const char* VersionText();

}  // namespace game
