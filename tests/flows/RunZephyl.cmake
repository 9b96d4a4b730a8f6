# Runs the zephyl executable once and checks how it ended.
#   cmake -DZEPHYL=exe -DFLOW=file.flow -DASSETS=dir -DDATA_DIR=dir [-DSETTINGS=file
#         -DSETTINGS_COPY=file] [-DDEVICE_ID=id] [-DSCREENSHOT_DIR=dir] -P RunZephyl.cmake
# runs a flow (with the app when SETTINGS is given, as the device DEVICE_ID when that is) on an
# emptied DATA_DIR; the flow states what it expects in leading comment lines:
#   #! exit N          the exit status (0 when not given)
#   #! output TEXT     a line of the output that contains TEXT (any number of these)
#   #! args A B ...    more options for zephyl, split like a command line; @NAME@ stands for
#                      the value given as -DNAME=... (SCREENSHOT_DIR: the build tree's folder
#                      for screenshots)
#   #! setting M JSON  the app runs with member M of the settings file set to the JSON value
#                      (any number of these), from a copy of SETTINGS written to SETTINGS_COPY
#                      (0600, and outside DATA_DIR: it holds the app's private key); a fault
#                      flow sets "RequestStallSeconds 1" rather than wait out the default
# Without FLOW, ARGS (a ;-list), EXIT and OUTPUT (a ;-list) say the same.
# Every flow run must end with the line "N passed, N failed". A flow's output (the report and the
# app's own lines, the engine's log among them) is left in DATA_DIR/flow-output.log.
if(DEFINED FLOW)
  file(REMOVE_RECURSE ${DATA_DIR})
  set(ARGS --headless --flow ${FLOW} --assets ${ASSETS} --data-dir ${DATA_DIR})
  if(DEFINED DEVICE_ID)
    list(APPEND ARGS --device-id ${DEVICE_ID})
  endif()
  set(EXIT 0)
  set(OUTPUT "")
  set(settings_text "")
  if(DEFINED SETTINGS)
    file(READ ${SETTINGS} settings_text)
  endif()
  set(settings_changed NO)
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
    elseif(line MATCHES "^#! setting ([A-Za-z]+) (.+)$")
      if(NOT DEFINED SETTINGS OR NOT DEFINED SETTINGS_COPY)
        message(FATAL_ERROR "${FLOW}: '#! setting' needs the app's settings (a flow of the app)")
      endif()
      string(JSON settings_text SET "${settings_text}" ${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(settings_changed YES)
    else()
      message(FATAL_ERROR "${FLOW}: unknown directive '${line}'")
    endif()
  endforeach()
  if(settings_changed)
    get_filename_component(copy_folder ${SETTINGS_COPY} DIRECTORY)
    file(MAKE_DIRECTORY ${copy_folder})
    file(REMOVE ${SETTINGS_COPY})
    file(TOUCH ${SETTINGS_COPY})
    file(CHMOD ${SETTINGS_COPY} PERMISSIONS OWNER_READ OWNER_WRITE)
    file(WRITE ${SETTINGS_COPY} "${settings_text}")
    list(APPEND ARGS --settings ${SETTINGS_COPY})
  elseif(DEFINED SETTINGS)
    list(APPEND ARGS --settings ${SETTINGS})
  endif()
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
