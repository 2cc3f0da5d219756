// A readable listing of an object graph, one node after another, for logs, tools and tests.
#pragma once

#include <string>

#include "engine/io/nrbf_value.h"

namespace glow::nrbf {

// A primitive or null as text ("null", "true", "12", "0.25", "U+0041", "#7" for a node).
std::string ToText(const Value& value);
std::string ToText(const TypeInfo& type);
std::string ToText(const Graph& graph);

}  // namespace glow::nrbf
