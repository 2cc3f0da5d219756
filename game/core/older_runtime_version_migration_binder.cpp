/*
 * Reduces a stored library and class pair to the bare name a Binder looks up.
 */
#include "game/core/older_runtime_version_migration_binder.h"

#include "engine/io/nrbf_type_name.h"

std::optional<std::string> OlderRuntimeVersionMigrationBinder::BindToType(
    std::string_view assemblyName, std::string_view typeName) {
  // The library name is left out here, so dictionaries from different runtime libraries match.
  if (typeName.starts_with("System.Collections.Generic.Dictionary")) {
    return glow::nrbf::BareTypeName(typeName);
  }
  return glow::nrbf::BareTypeName(std::string(typeName) + ", " + std::string(assemblyName));
}

void OlderRuntimeVersionMigrationBinder::Install(glow::nrbf::Binder& binder) {
  binder.SetResolver(BindToType);
  binder.SetTolerantDictionaries(true);
}
