#pragma once
// Any object graph as JSON, for reading a file by eye: objects as their members in order,
// the runtime's dictionaries keyed by their string keys (else as key/value pairs), its lists
// and arrays as arrays. An object reached from several places (one record under two keys)
// prints in full once, with "$id": N among its members (or as {"$id": N, "$values": ...} for an
// array, list or dictionary), and as {"$ref": N} everywhere else; floats that JSON cannot hold
// print as "NaN", "Infinity" and "-Infinity".
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/nrbf_value.h"

// False (and `error`) for a graph nested deeper than a listing can follow.
bool GraphToJson(const glow::nrbf::Graph& graph, nlohmann::ordered_json& out, std::string& error);
