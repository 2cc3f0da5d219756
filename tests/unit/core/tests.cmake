# What unit_core needs beyond its sources: the Mono peer of the save-file interop tests
# (mono/GameSaves.cs, built with mcs as Assembly-CSharp.exe so that its record classes carry
# the game's library name), the save tool it runs, and openssl for the encrypted-save test.
# The save benchmark (bench/save.cpp) runs the same peer for the runtime's figures.
set(GLOW_CORE_DIR ${CMAKE_CURRENT_LIST_DIR})
if(TARGET unit_core)
  find_program(GLOW_MCS mcs)
  find_program(GLOW_MONO mono)
  find_program(GLOW_OPENSSL openssl)
  if(GLOW_MCS AND GLOW_MONO)
    set(GLOW_CORE_PEER ${CMAKE_BINARY_DIR}/core_mono/Assembly-CSharp.exe)
    add_custom_command(OUTPUT ${GLOW_CORE_PEER}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/core_mono
      COMMAND ${GLOW_MCS} -nologo -out:${GLOW_CORE_PEER} ${GLOW_CORE_DIR}/mono/GameSaves.cs
      DEPENDS ${GLOW_CORE_DIR}/mono/GameSaves.cs
      COMMENT "Building the Mono peer of the save file tests")
    add_custom_target(core_mono_peer DEPENDS ${GLOW_CORE_PEER})
    add_dependencies(unit_core core_mono_peer)
    target_compile_definitions(unit_core PRIVATE
      GLOW_CORE_MONO="${GLOW_MONO}" GLOW_CORE_MONO_PEER="${GLOW_CORE_PEER}")
  else()
    message(STATUS "mcs or mono not found: the save file interop tests with Mono will be skipped")
  endif()
  if(TARGET glowtrail-save)
    add_dependencies(unit_core glowtrail-save)
    target_compile_definitions(unit_core PRIVATE GLOW_SAVE_TOOL="$<TARGET_FILE:glowtrail-save>")
  endif()
  if(GLOW_OPENSSL)
    target_compile_definitions(unit_core PRIVATE GLOW_OPENSSL="${GLOW_OPENSSL}")
  endif()

  # bench/ is added after tests/, so the benchmark is told where the peer is once it exists.
  function(glow_core_bench_peer peer)
    if(TARGET bench_save AND TARGET core_mono_peer)
      add_dependencies(bench_save core_mono_peer)
      target_compile_definitions(bench_save PRIVATE
        GLOW_CORE_MONO="${GLOW_MONO}" GLOW_CORE_MONO_PEER="${peer}")
    endif()
  endfunction()
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL glow_core_bench_peer [[${GLOW_CORE_PEER}]])")
endif()
