# The social data file is checked against Mono's BinaryFormatter with the save format's peer
# program; without Mono those tests skip.
include(${CMAKE_SOURCE_DIR}/tests/support/mono/peer.cmake)
glow_use_nrbf_peer(unit_services)

# The version check's tests serve their documents with cpp-httplib. Debian builds it as a
# library; its flags (TLS, compression) shape its classes, so they come from its .pc file.
if(TARGET unit_services)
  pkg_check_modules(GLOW_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(unit_services PRIVATE PkgConfig::GLOW_HTTPLIB)
endif()
