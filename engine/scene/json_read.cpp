/*
 * Checked access to hand-written JSON, where the first problem ends the read by throwing. Callers
 * extend the path with At as they descend and pass it along, and every failure goes through Fail,
 * which puts that path before the message.
 */
#include "engine/scene/json_read.h"

#include "engine/scene/fields.h"

namespace glow::json_read {

using nlohmann::json;

void Fail(const std::string& where, const std::string& what) {
  throw JsonReadError{where.empty() ? what : where + ": " + what};
}

std::string At(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }

std::string At(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

// The result refers into `j`, so it is valid only while `j` lives. A `j` that isn't an object
// finds no key and is reported as lacking it; call NeedObject first for a clearer error.
const json& Need(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) Fail(where, std::string("needs \"") + key + "\"");
  return *it;
}

void NeedObject(const json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, std::string("expected an object, got ") + detail::JsonTypeName(j));
}

void NeedArray(const json& j, const std::string& where) {
  if (!j.is_array()) Fail(where, std::string("expected a list, got ") + detail::JsonTypeName(j));
}

float Number(const json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, std::string("expected a number, got ") + detail::JsonTypeName(j));
  return j.get<float>();
}

// The fallback covers only an absent key: a key present with null or a string still throws.
float NumberOr(const json& j, const char* key, float fallback, const std::string& where) {
  auto it = j.find(key);
  return it == j.end() ? fallback : Number(*it, At(where, key));
}

bool FlagOr(const json& j, const char* key, bool fallback, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // Stricter than a bool editor field, which takes whole numbers too: 0 or 1 throws here.
  if (!it->is_boolean()) Fail(At(where, key), std::string("expected true or false, got ") + detail::JsonTypeName(*it));
  return it->get<bool>();
}

std::string Text(const json& j, const std::string& where) {
  if (!j.is_string()) Fail(where, std::string("expected a string, got ") + detail::JsonTypeName(j));
  return j.get<std::string>();
}

}  // namespace glow::json_read
