#pragma once
// How saves that an older runtime wrote are read. Their maps may hold entries that the
// runtime's dictionary cannot rebuild (a key missing or listed twice); this reading keeps
// every entry that can be rebuilt, drops the others, and still yields the save, where the
// game's own reading refuses the whole file.
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/nrbf_binder.h"

class OlderRuntimeVersionMigrationBinder {
 public:
  OlderRuntimeVersionMigrationBinder() = delete;

  // The saved record type that a (library, class) pair of a file stands for: a dictionary by
  // its own name and type arguments whatever runtime version wrote it, any other class by its
  // name in that library. Only names the binder lists are ever built.
  static std::optional<std::string> BindToType(std::string_view assemblyName,
                                               std::string_view typeName);
  // Makes `binder` read this way.
  static void Install(glow::nrbf::Binder& binder);
};
