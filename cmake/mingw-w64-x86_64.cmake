# Cross-builds Quillmere for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64) and runs
# the resulting programs - test discovery and ctest included - under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_quillmere_target x86_64-w64-mingw32)
# The "posix" flavour has std::thread and std::mutex, which GoogleTest uses.
set(CMAKE_C_COMPILER ${_quillmere_target}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_quillmere_target}-g++-posix)
set(CMAKE_RC_COMPILER ${_quillmere_target}-windres)

# Libraries and headers come from the MinGW-w64 tree only, never from the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${_quillmere_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: no libstdc++, libgcc or winpthread DLLs to ship or to find under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(QUILLMERE_WINE NAMES wine wine64)
if(QUILLMERE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLMERE_WINE})
endif()
