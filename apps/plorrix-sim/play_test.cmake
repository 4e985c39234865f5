# `plorrix-sim play` end to end: two runs of the same seed print the same
# rounds, line for line (only the summary's speed may differ).
# cmake -DTOOL=... -P play_test.cmake
function(play out_var)
  execute_process(COMMAND ${TOOL} play --games 50 --seed 7 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "plorrix-sim play: exit ${rc}\n${out}${err}")
  endif()
  string(REGEX REPLACE "\"gamesPerSecond\":[-+.e0-9]+" "\"gamesPerSecond\":_" out "${out}")
  string(REGEX REPLACE "\"movesPerCpuSecond\":[-+.e0-9]+" "\"movesPerCpuSecond\":_" out "${out}")
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

play(first)
play(second)
string(STRIP "${first}" lines)
string(REPLACE "\n" ";" lines "${lines}")
list(LENGTH lines n)
if(NOT n EQUAL 51)
  message(FATAL_ERROR "wanted 50 rounds and a summary, got ${n} lines:\n${first}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of seed 7 differ:\n--- first\n${first}\n--- second\n${second}")
endif()
