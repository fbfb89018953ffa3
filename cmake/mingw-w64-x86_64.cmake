# Cross-compiles for 64-bit Windows with Debian's mingw-w64, the variant on POSIX threads so that
# std::thread and std::mutex work. Tests run under Wine through the emulator script beside this
# file; its prefix lives in the build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORELKAW_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORELKAW_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORELKAW_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORELKAW_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VORELKAW_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Headers only from the target's root, except header-only libraries installed for the build
# machine (CLI11), which the project looks up by an explicit path.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# pkg-config reports the target's packages only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The compiler's own run-time (libgcc, libstdc++, winpthread) goes into each binary, so the DLL
# and the tool need nothing beside them but the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
