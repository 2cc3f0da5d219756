#pragma once
// A save record from JSON in the shape `glowtrail-save show` prints one: the record's fields
// by name, maps as objects keyed by name, absent strings and records as null, and floats as
// numbers or "NaN", "Infinity", "-Infinity". Fields left out keep a new record's values;
// names the record does not have are errors, so a mistyped field is never silently lost.
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/play_data.h"

// False (and `error`, naming where in the JSON) when the JSON is not such a record.
bool PlayDataFromJson(const nlohmann::ordered_json& json, PlayData& out, std::string& error);
