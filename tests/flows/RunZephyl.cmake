# Runs the zephyl executable once and checks how it ended.
#   cmake -DZEPHYL=exe -DFLOW=file.flow -DASSETS=dir -DDATA_DIR=dir [-DSETTINGS=file]
#         [-DDEVICE_ID=id] [-DSCREENSHOT_DIR=dir] -P RunZephyl.cmake
# runs a flow (with the app when SETTINGS is given, as the device DEVICE_ID when that is) on an
# emptied DATA_DIR; the flow states what it expects in leading comment lines:
#   #! exit N          the exit status (0 when not given)
#   #! output TEXT     a line of the output that contains TEXT (any number of these)
#   #! args A B ...    more options for zephyl, split like a command line; @NAME@ stands for
#                      the value given as -DNAME=... (SCREENSHOT_DIR: the build tree's folder
#                      for screenshots)
# Without FLOW, ARGS (a ;-list), EXIT and OUTPUT (a ;-list) say the same.
# Every flow run must end with the line "N passed, N failed". A flow's output (the report and the
# app's own lines, the engine's log among them) is left in DATA_DIR/flow-output.log.
if(DEFINED FLOW)
  file(REMOVE_RECURSE ${DATA_DIR})
  set(ARGS --headless --flow ${FLOW} --assets ${ASSETS} --data-dir ${DATA_DIR})
  if(DEFINED SETTINGS)
    list(APPEND ARGS --settings ${SETTINGS})
  endif()
  if(DEFINED DEVICE_ID)
    list(APPEND ARGS --device-id ${DEVICE_ID})
  endif()
  set(EXIT 0)
  set(OUTPUT "")
  file(STRINGS ${FLOW} directives REGEX "^#! ")
  foreach(line IN LISTS directives)
    if(line MATCHES "^#! exit ([0-9]+)$")
      set(EXIT ${CMAKE_MATCH_1})
    elseif(line MATCHES "^#! output (.+)$")
      list(APPEND OUTPUT "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^#! args (.+)$")
      string(CONFIGURE "${CMAKE_MATCH_1}" extra @ONLY)
      separate_arguments(extra UNIX_COMMAND "${extra}")
      list(APPEND ARGS ${extra})
    else()
      message(FATAL_ERROR "${FLOW}: unknown directive '${line}'")
    endif()
  endforeach()
endif()

execute_process(COMMAND ${ZEPHYL} ${ARGS}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
# Kept beside the app's data for the secret scan that runs after the flows.
if(DEFINED FLOW)
  file(WRITE ${DATA_DIR}/flow-output.log "${out}${err}")
endif()

if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}")
endif()
foreach(expected IN LISTS OUTPUT)
  string(FIND "${out}${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no output line contains: ${expected}")
  endif()
endforeach()
if(DEFINED FLOW AND NOT out MATCHES "(^|\n)[0-9]+ passed, [0-9]+ failed\n$")
  message(FATAL_ERROR "the last line is not the summary")
endif()
