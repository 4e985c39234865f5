# expect(RC TEXT ARGS...): runs ${TOOL} with ARGS and fails the script
# unless it exits with RC and prints TEXT (standard output or error).
# run(COMMAND...): runs any command, fails the script unless it exits with 0,
# and leaves its standard output in last_output.
# Shared by the end-to-end scripts of the command-line tools.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${rc}\n${out}${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

get_filename_component(_expect_tool_name "${TOOL}" NAME)

function(expect rc_wanted text_wanted)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL rc_wanted)
    message(FATAL_ERROR "${_expect_tool_name} ${ARGN}: exit ${rc}, wanted ${rc_wanted}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${text_wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${_expect_tool_name} ${ARGN}: no \"${text_wanted}\" in\n${out}${err}")
  endif()
endfunction()
