# The workbook library for the Windows build. No libxlsxwriter is packaged for the mingw-w64
# target, so Debian's own source package of it is fetched (scripts/fetch-debian-source.sh) and
# cross-built here, at configure time and once per build tree, as a static library that goes into
# vorelkaw.dll. pkg-config then finds it as it finds the installed package on Linux, and the
# XLSX driver is built from the same sources on both systems.
#
# Built as Debian builds it, except for what the target lacks: the minizip and MD5 code that the
# sources carry stand in for the system's minizip and OpenSSL, and numbers are written with the
# library's own locale-independent conversion, because the Windows C run-time keeps one locale
# for the whole process (a host's setlocale would otherwise put decimal commas into the XML).
set(VORELKAW_XLSXWRITER_DIR ${PROJECT_BINARY_DIR}/xlsxwriter)
set(xlsxwriter_prefix ${VORELKAW_XLSXWRITER_DIR}/prefix)
set(xlsxwriter_log ${VORELKAW_XLSXWRITER_DIR}/build.log)

function(vorelkaw_xlsxwriter_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  file(APPEND ${xlsxwriter_log} "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "libxlsxwriter for Windows: ${what} failed (${status}); see ${xlsxwriter_log}")
  endif()
  set(step_output "${output}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS ${xlsxwriter_prefix}/lib/pkgconfig/xlsxwriter.pc)
  message(STATUS "Fetching and cross-building Debian's libxlsxwriter sources")
  file(REMOVE_RECURSE ${xlsxwriter_prefix} ${VORELKAW_XLSXWRITER_DIR}/build)
  file(WRITE ${xlsxwriter_log} "")
  vorelkaw_xlsxwriter_step("fetching the sources"
    bash ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source.sh libxlsxwriter ${VORELKAW_XLSXWRITER_DIR})
  string(STRIP "${step_output}" xlsxwriter_lines)
  string(REGEX REPLACE ".*\n" "" xlsxwriter_source "${xlsxwriter_lines}")
  cmake_host_system_information(RESULT xlsxwriter_cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(xlsxwriter_root ${CMAKE_FIND_ROOT_PATH})
  vorelkaw_xlsxwriter_step("configuring"
    ${CMAKE_COMMAND} -S ${xlsxwriter_source} -B ${VORELKAW_XLSXWRITER_DIR}/build -G ${CMAKE_GENERATOR}
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
      -DCMAKE_INSTALL_PREFIX=${xlsxwriter_prefix} -DBUILD_SHARED_LIBS=OFF -DUSE_DTOA_LIBRARY=ON
      -DZLIB_INCLUDE_DIR=${xlsxwriter_root}/include -DZLIB_LIBRARY=${xlsxwriter_root}/lib/libz.a)
  vorelkaw_xlsxwriter_step("building"
    ${CMAKE_COMMAND} --build ${VORELKAW_XLSXWRITER_DIR}/build -j ${xlsxwriter_cores})
  vorelkaw_xlsxwriter_step("installing" ${CMAKE_COMMAND} --install ${VORELKAW_XLSXWRITER_DIR}/build)
endif()

# The built library is found through the target's search root, and zlib as a static archive, so
# that the DLL needs no zlib1.dll beside it.
list(APPEND CMAKE_FIND_ROOT_PATH ${xlsxwriter_prefix})
set(ENV{PKG_CONFIG_LIBDIR} "${xlsxwriter_prefix}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
set(xlsxwriter_suffixes ${CMAKE_FIND_LIBRARY_SUFFIXES})
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
set(CMAKE_FIND_LIBRARY_SUFFIXES ${xlsxwriter_suffixes})
