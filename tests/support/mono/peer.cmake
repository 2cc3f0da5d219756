# Mono's BinaryFormatter as the peer of the save-format tests, built once (mcs, every .cs here)
# for every test program and benchmark that talks to it. It must be Assembly-CSharp.exe: its
# record classes then carry the game's library name. Without mcs or mono there is no peer, and
# the tests that need it skip and say why.
include_guard(GLOBAL)

find_program(GLOW_MCS mcs)
find_program(GLOW_MONO mono)
if(GLOW_MCS AND GLOW_MONO)
  file(GLOB GLOW_NRBF_PEER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cs)
  set(GLOW_NRBF_PEER ${CMAKE_CURRENT_BINARY_DIR}/nrbf_mono/Assembly-CSharp.exe)
  add_custom_command(OUTPUT ${GLOW_NRBF_PEER}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/nrbf_mono
    COMMAND ${GLOW_MCS} -nologo -nowarn:649 -out:${GLOW_NRBF_PEER} ${GLOW_NRBF_PEER_SOURCES}
    DEPENDS ${GLOW_NRBF_PEER_SOURCES}
    COMMENT "Building the Mono peer of the save-format tests")
  add_custom_target(nrbf_mono_peer DEPENDS ${GLOW_NRBF_PEER})
  set_target_properties(nrbf_mono_peer PROPERTIES GLOW_PROGRAM ${GLOW_NRBF_PEER})
else()
  message(STATUS "mcs or mono not found: the save-format interop tests with Mono will be skipped")
endif()

# Builds the peer before `target` and tells it where the peer and mono are. The path is read
# from the peer's target, as a deferred call does not see this folder's variables.
function(glow_use_nrbf_peer target)
  if(TARGET ${target} AND TARGET nrbf_mono_peer)
    get_target_property(peer nrbf_mono_peer GLOW_PROGRAM)
    add_dependencies(${target} nrbf_mono_peer)
    target_compile_definitions(${target} PRIVATE GLOW_NRBF_MONO="${GLOW_MONO}" GLOW_NRBF_MONO_PEER="${peer}")
  endif()
endfunction()

# bench/ is added after tests/, so the save benchmark gets the peer once the top level is done.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL glow_use_nrbf_peer bench_save)
