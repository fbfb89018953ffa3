# The tool on the examples: `convert` turns each into the committed worksheet bytes and `show`
# prints that worksheet as committed. EMULATOR runs a cross-built tool (Wine), or is empty.
#   cmake -DEMULATOR=... -DTOOL=... -DEXAMPLES=a.rdo;b.rdo -DEXPECTED=dir -DWORKDIR=dir -P this
# After a deliberate change of the worksheets or of `show`, the committed files are the Linux
# tool's: vorelkaw convert examples/X.rdo tests/host/expected/X.wk1, and
# vorelkaw show tests/host/expected/X.wk1 > tests/host/expected/X.txt.
if(NOT EXAMPLES)
  message(FATAL_ERROR "no examples given")
endif()
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(failures 0)
foreach(example IN LISTS EXAMPLES)
  get_filename_component(stem ${example} NAME_WE)
  set(worksheet ${WORKDIR}/${stem}.wk1)
  execute_process(COMMAND ${EMULATOR} ${TOOL} convert -q ${example} ${worksheet}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${worksheet} ${EXPECTED}/${stem}.wk1
                  RESULT_VARIABLE different)
  if(NOT status EQUAL 0 OR NOT different EQUAL 0)
    message(SEND_ERROR "convert ${stem}: status ${status}, worksheet differs: ${different}\n${errors}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  execute_process(COMMAND ${EMULATOR} ${TOOL} show ${worksheet}
                  RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE errors)
  file(READ ${EXPECTED}/${stem}.txt expected)
  if(NOT status EQUAL 0 OR NOT shown STREQUAL expected)
    message(SEND_ERROR "show ${stem}: status ${status}\n${errors}\n--- shown:\n${shown}\n--- expected:\n${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
list(LENGTH EXAMPLES count)
if(failures EQUAL 0)
  message(STATUS "${count} examples converted and shown")
endif()
