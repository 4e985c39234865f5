# plorrix-sim levels on the shipped seasons: the greedy bot must clear every
# level within the attempts given; the run's summary line must say so.
execute_process(COMMAND ${TOOL} levels --attempts 10 --seed 1
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "plorrix-sim levels: exit ${code}\n${out}\n${err}")
endif()
string(REGEX MATCHALL "\"cleared\":true" cleared "${out}")
list(LENGTH cleared count)
string(REGEX MATCH "\"levels\":([0-9]+)" _ "${out}")
if(NOT CMAKE_MATCH_1 GREATER 0 OR NOT "${CMAKE_MATCH_1}" STREQUAL "${count}")
  message(FATAL_ERROR "plorrix-sim levels: ${count} of ${CMAKE_MATCH_1} levels cleared\n${out}")
endif()
