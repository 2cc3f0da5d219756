#pragma once
// What the social data file holds: whether the game signs in by itself, and the achievements
// the games service has confirmed, in the order it confirmed them. Fields in the order
// stored files have them.
#include <string>
#include <vector>

class SocialDataEntity {
 public:
  bool socialAutoLogin = false;
  std::vector<std::string> achievementsSent;

  bool operator==(const SocialDataEntity&) const = default;
};
