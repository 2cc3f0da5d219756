# The services' settings header, until the top level includes game/services/settings.cmake
# itself (it guards against a second include).
include(${CMAKE_SOURCE_DIR}/game/services/settings.cmake)

# The social data file is checked against Mono's BinaryFormatter with the save format's peer
# program (unit/io/tests.cmake builds it); without Mono those tests skip.
if(TARGET unit_services AND TARGET nrbf_mono_peer)
  add_dependencies(unit_services nrbf_mono_peer)
  target_compile_definitions(unit_services PRIVATE
    GLOW_NRBF_MONO="${GLOW_MONO}" GLOW_NRBF_MONO_PEER="${GLOW_NRBF_PEER}")
endif()

# The version check's tests serve their documents with cpp-httplib. Debian builds it as a
# library; its flags (TLS, compression) shape its classes, so they come from its .pc file.
if(TARGET unit_services)
  pkg_check_modules(GLOW_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(unit_services PRIVATE PkgConfig::GLOW_HTTPLIB)
endif()
