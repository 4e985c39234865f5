# expect(RC TEXT ARGS...): runs ${TOOL} with ARGS and fails the script
# unless it exits with RC and prints TEXT (standard output or error).
# Shared by the end-to-end scripts of the command-line tools.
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
