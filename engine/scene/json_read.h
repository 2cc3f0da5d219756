#pragma once
// Reading hand-written JSON data files with errors that say where: each helper takes the
// path of the item it reads ("clips.fade.keys[2]") and throws JsonReadError naming it.
// Loaders catch it at their edge and put the file name in front.
#include <nlohmann/json.hpp>
#include <string>

namespace glow::json_read {

struct JsonReadError {
  std::string message;  // "clips.fade.keys[2]: expected a number, got a string"
};

[[noreturn]] void Fail(const std::string& where, const std::string& what);
// "clips" + "fade" -> "clips.fade"; "" + "fade" -> "fade".
std::string At(const std::string& where, const std::string& key);
std::string At(const std::string& where, size_t index);  // "keys" + 2 -> "keys[2]"

const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& where);
void NeedObject(const nlohmann::json& j, const std::string& where);
void NeedArray(const nlohmann::json& j, const std::string& where);
float Number(const nlohmann::json& j, const std::string& where);
float NumberOr(const nlohmann::json& j, const char* key, float fallback, const std::string& where);
bool FlagOr(const nlohmann::json& j, const char* key, bool fallback, const std::string& where);
std::string Text(const nlohmann::json& j, const std::string& where);

}  // namespace glow::json_read
