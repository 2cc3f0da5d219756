# Interop of the binary object-graph format with Mono's BinaryFormatter, both directions: the
# tests in unit_io run the shared Mono peer.
include(${CMAKE_CURRENT_SOURCE_DIR}/support/mono/peer.cmake)
glow_use_nrbf_peer(unit_io)
