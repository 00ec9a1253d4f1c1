# Plays the solver's script of one level in the headless game and asserts the win:
#   cmake -DTOOL=ringmerge-level -DGAME=ringmerge -DLEVEL=file.json -DWORK=dir -P ReplayLevel.cmake
get_filename_component(_name ${LEVEL} NAME_WE)
set(_script ${WORK}/${_name}.script.txt)
execute_process(COMMAND ${TOOL} solve --script ${LEVEL}
  OUTPUT_FILE ${_script} ERROR_VARIABLE _err RESULT_VARIABLE _code)
if(NOT _code EQUAL 0)
  message(FATAL_ERROR "ringmerge-level solve --script ${LEVEL} failed (${_code}): ${_err}")
endif()
execute_process(COMMAND ${GAME} --headless --level-file ${LEVEL} --script ${_script} --trace
  OUTPUT_VARIABLE _trace ERROR_VARIABLE _err RESULT_VARIABLE _code)
if(NOT _code EQUAL 0)
  message(FATAL_ERROR "the game stopped on ${_script} (${_code}): ${_err}")
endif()
if(_trace MATCHES " LevelFail\n")
  message(FATAL_ERROR "${LEVEL}: the solver's line loses in the game:\n${_trace}")
endif()
if(NOT _trace MATCHES " PreLevelSuccess\n")
  message(FATAL_ERROR "${LEVEL}: the solver's line does not win in the game:\n${_trace}")
endif()
