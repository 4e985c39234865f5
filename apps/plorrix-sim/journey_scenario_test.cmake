# plorrix-sim scenario in journey mode end to end: a scripted level attempt
# (a bubble, an iced cell, a rocket flying to a jewel, the clear) against its
# expected lines, and the journey scenarios that are refused (exit 2).
function(run_sim file out_var code_var err_var)
  execute_process(COMMAND ${TOOL} scenario ${DATA}/${file}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${code_var} "${code}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

run_sim(journey_rocket_clear.json out code err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "journey_rocket_clear: exit ${code}: ${err}")
endif()
file(READ ${DATA}/journey_rocket_clear.expected expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "journey_rocket_clear: output differs\n--- got\n${out}\n--- expected\n${expected}")
endif()

foreach(case "journey_oversize.json|8 to 12 cells a side" "journey_no_level.json|needs a \"level\" record")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 message)
  run_sim(${file} out code err)
  if(NOT code EQUAL 2)
    message(FATAL_ERROR "${file}: expected exit 2, got ${code}")
  endif()
  string(FIND "${err}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file}: expected '${message}' in: ${err}")
  endif()
endforeach()
