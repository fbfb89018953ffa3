# A host converts every example into a workbook through the shared library (under Wine for the
# Windows build), and openpyxl finds in each workbook what the committed host/expected/STEM.cells
# holds, as the Linux build writes it: the same cells, formats, widths, header and footer on
# every platform. EMULATOR runs a cross-built host (Wine), or is empty.
#   cmake -DEMULATOR=... -DHOST=... -DLIBRARY=... -DPYTHON=... -DREADER=read_back.py
#         -DEXAMPLES=a.rdo;b.rdo -DEXPECTED=dir -DWORKDIR=dir -P this
# After a deliberate change of the workbooks, the committed files are the Linux build's: this
# script with -DUPDATE=ON writes them.
if(NOT EXAMPLES)
  message(FATAL_ERROR "no examples given")
endif()
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(pairs)
foreach(example IN LISTS EXAMPLES)
  get_filename_component(stem ${example} NAME_WE)
  list(APPEND pairs ${example} ${WORKDIR}/${stem}.xlsx)
endforeach()
execute_process(COMMAND ${EMULATOR} ${HOST} ${LIBRARY} ${WORKDIR} --workbooks ${pairs}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the host: status ${status}\n${output}${errors}")
endif()
set(failures 0)
foreach(example IN LISTS EXAMPLES)
  get_filename_component(stem ${example} NAME_WE)
  execute_process(COMMAND ${PYTHON} ${READER} xlsx ${WORKDIR}/${stem}.xlsx
                  RESULT_VARIABLE status OUTPUT_VARIABLE read ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "reading ${stem}.xlsx: status ${status}\n${errors}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  # The sheet's name, the count of styles and the times (the input's, here) are the workbook's
  # business, not the cells'.
  string(REGEX REPLACE "(^|\n)(sheets|styles|times)\t[^\n]*" "" read "${read}")
  string(REGEX REPLACE "^\n" "" read "${read}")
  if(UPDATE)
    file(WRITE ${EXPECTED}/${stem}.cells "${read}")
    continue()
  endif()
  file(READ ${EXPECTED}/${stem}.cells expected)
  if(NOT read STREQUAL expected)
    message(SEND_ERROR "${stem}.xlsx:\n--- read:\n${read}\n--- expected:\n${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
list(LENGTH EXAMPLES count)
if(failures EQUAL 0)
  message(STATUS "${count} examples converted into workbooks with the expected cells")
endif()
