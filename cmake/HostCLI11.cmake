# CLI11::CLI11 for a cross build. Debian ships CLI11 header-only and for the build machine only;
# its headers need nothing but the standard library, so any compiler can use them. They are
# reached through a folder of the build tree that holds nothing but a link to them: the build
# machine's own include folder must never reach the cross compiler, whose C library differs.
find_path(QUILLMERE_HOST_CLI11_INCLUDE_DIR CLI/CLI.hpp
  PATHS /usr/include /usr/local/include
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUILLMERE_HOST_CLI11_INCLUDE_DIR)
  message(FATAL_ERROR "CLI11 headers not found: install libcli11-dev")
endif()

set(_quillmere_cli11_dir ${CMAKE_BINARY_DIR}/host-cli11/include)
file(MAKE_DIRECTORY ${_quillmere_cli11_dir})
file(CREATE_LINK ${QUILLMERE_HOST_CLI11_INCLUDE_DIR}/CLI ${_quillmere_cli11_dir}/CLI SYMBOLIC)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${_quillmere_cli11_dir})
