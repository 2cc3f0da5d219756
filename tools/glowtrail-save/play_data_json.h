#pragma once
// A save record (or the social data record) from JSON in the shape `glowtrail-save show`
// prints one: the record's fields by name, maps as objects keyed by name, lists as arrays,
// absent strings and records as null, floats as numbers or "NaN", "Infinity", "-Infinity",
// and a record kept under several names as {"$id": N, ...} once and {"$ref": N} elsewhere.
// Fields left out keep a new record's values; names the record does not have are errors, so
// a mistyped field is never silently lost.
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/play_data.h"
#include "game/services/social_data_entity.h"

// Whether the JSON is the social data record rather than a save: it has the social fields.
bool LooksLikeSocialData(const nlohmann::ordered_json& json);
// False (and `error`, naming where in the JSON) when the JSON is not such a record.
bool PlayDataFromJson(const nlohmann::ordered_json& json, PlayData& out, std::string& error);
bool SocialDataFromJson(const nlohmann::ordered_json& json, SocialDataEntity& out, std::string& error);
