// The runtime's type names as files carry them, e.g.
//   System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, ...]]
// Comparing classes across runtime versions means comparing them without the library parts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glow::nrbf {

// The name with every library qualification removed, generic arguments included:
// "System.Collections.Generic.List`1[[System.String]]". Nothing for a malformed name.
std::optional<std::string> BareTypeName(std::string_view typeName);

// The generic type's definition, without its arguments: "System.Collections.Generic.List`1".
std::string_view GenericDefinition(std::string_view typeName);

}  // namespace glow::nrbf
