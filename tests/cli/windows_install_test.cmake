# The installed Windows package: `cmake --install` lays out the DLL, the tool, the import
# library, the header and the CMake package, and a host built against that package with the
# same toolchain converts an example under Wine into the committed worksheet bytes.
#   cmake -DBUILD=dir -DTOOLCHAIN=file -DEMULATOR=... -DHOST=dir -DEXAMPLE=x.rdo
#         -DEXPECTED=x.wk1 -DWORKDIR=dir -P this
file(REMOVE_RECURSE ${WORKDIR})
set(prefix ${WORKDIR}/prefix)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: status ${status}\n${out}\n${err}")
  endif()
  set(output ${out} PARENT_SCOPE)
endfunction()

run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file bin/vorelkaw.dll bin/vorelkaw.exe lib/libvorelkaw.dll.a include/vorelkaw/vorelkaw.h
             lib/cmake/vorelkaw/vorelkawConfig.cmake lib/cmake/vorelkaw/vorelkawConfigVersion.cmake
             lib/cmake/vorelkaw/vorelkawTargets.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The toolchain searches the target's root only, so the package is named by its directory.
run("configure the host" ${CMAKE_COMMAND} -S ${HOST} -B ${WORKDIR}/host
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
    -Dvorelkaw_DIR=${prefix}/lib/cmake/vorelkaw)
run("build the host" ${CMAKE_COMMAND} --build ${WORKDIR}/host)
file(COPY ${WORKDIR}/host/linked_host.exe DESTINATION ${prefix}/bin)

# The library removes its input: it converts a copy.
file(COPY ${EXAMPLE} DESTINATION ${WORKDIR})
get_filename_component(name ${EXAMPLE} NAME)
run("convert" ${EMULATOR} ${prefix}/bin/linked_host.exe ${WORKDIR}/${name} ${WORKDIR}/out.wk1)
if(NOT output MATCHES "^0 Success")
  message(FATAL_ERROR "the host printed: ${output}")
endif()
run("compare" ${CMAKE_COMMAND} -E compare_files ${WORKDIR}/out.wk1 ${EXPECTED})
