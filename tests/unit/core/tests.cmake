# What unit_core needs beyond its sources: the Mono peer of the save-file interop tests, the
# save tool it runs, and openssl for the encrypted-save test.
include(${CMAKE_CURRENT_SOURCE_DIR}/support/mono/peer.cmake)
if(TARGET unit_core)
  glow_use_nrbf_peer(unit_core)
  find_program(GLOW_OPENSSL openssl)
  if(TARGET glowtrail-save)
    add_dependencies(unit_core glowtrail-save)
    target_compile_definitions(unit_core PRIVATE GLOW_SAVE_TOOL="$<TARGET_FILE:glowtrail-save>")
  endif()
  if(GLOW_OPENSSL)
    target_compile_definitions(unit_core PRIVATE GLOW_OPENSSL="${GLOW_OPENSSL}")
  endif()
endif()
