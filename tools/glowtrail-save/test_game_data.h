#pragma once
// Turns a save kept in the encrypted form (the same graph through DES in CBC mode with PKCS #7
// padding) into the plain form the game reads. The key and IV are the caller's, given on the
// command line: nothing secret is built into the tool.
#include <array>
#include <cstdint>
#include <string>

#include "game/core/play_data.h"

class TestGameData {
 public:
  using Block = std::array<uint8_t, 8>;

  TestGameData(const Block& key, const Block& iv) : key(key), iv(iv) {}

  // Reads the encrypted save at `path` into playData. When it cannot be opened, decrypted or
  // read as a save, playData is a new, empty record and the answer says why (else empty).
  std::string Main(const std::string& path);
  // Writes playData in the plain form to `path`, replacing it whole; false and `error` if not.
  bool Save(const std::string& path, std::string& error) const;

  PlayData playData;
  // What Main had to forgive to read the save (its end, or map entries an older runtime left
  // that could not be rebuilt); empty when it read as it is.
  std::string repair;

 private:
  Block key;
  Block iv;
};
