# Interop of the binary save format with Mono's BinaryFormatter, both directions: the peer
# program (unit/io/mono/SaveSamples.cs) is built with mcs as Assembly-CSharp.exe, so its
# record classes carry the game's library name; the tests in unit_io run it with mono. Without
# Mono those tests skip and say why.
find_program(GLOW_MCS mcs)
find_program(GLOW_MONO mono)
if(GLOW_MCS AND GLOW_MONO AND TARGET unit_io)
  set(GLOW_NRBF_PEER ${CMAKE_CURRENT_BINARY_DIR}/nrbf_mono/Assembly-CSharp.exe)
  set(GLOW_NRBF_PEER_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/unit/io/mono/SaveSamples.cs)
  add_custom_command(OUTPUT ${GLOW_NRBF_PEER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/nrbf_mono
    COMMAND ${GLOW_MCS} -nologo -nowarn:649 -out:${GLOW_NRBF_PEER} ${GLOW_NRBF_PEER_SOURCE}
    DEPENDS ${GLOW_NRBF_PEER_SOURCE}
    COMMENT "Building the Mono peer of the save-format tests")
  add_custom_target(nrbf_mono_peer DEPENDS ${GLOW_NRBF_PEER})
  add_dependencies(unit_io nrbf_mono_peer)
  target_compile_definitions(unit_io PRIVATE
    GLOW_NRBF_MONO="${GLOW_MONO}" GLOW_NRBF_MONO_PEER="${GLOW_NRBF_PEER}")
else()
  message(STATUS "mcs or mono not found: the save-format interop tests with Mono will be skipped")
endif()
