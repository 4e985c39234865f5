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

# A level the game cannot play among good ones: it is named, the others are
# still played, and the run says it failed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LEVELS_TOOL} pack ${SAMPLE} ${WORK}/out RESULT_VARIABLE code OUTPUT_QUIET)
file(READ ${SAMPLE}/Season1_Level2.json level)
string(JSON level SET "${level}" RowCount 13)
string(JSON level SET "${level}" ColumnCount 13)
file(WRITE ${WORK}/bad.json "${level}")
execute_process(COMMAND ${LEVELS_TOOL} encrypt --raw ${WORK}/bad.json -o ${WORK}/out/Season1/Season1_Level2.txt)
execute_process(COMMAND ${TOOL} levels --attempts 3 --manifest ${WORK}/out/manifest.json
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(code EQUAL 0)
  message(FATAL_ERROR "plorrix-sim levels: exit 0 with an unplayable level\n${out}")
endif()
string(FIND "${out}" "\"asset\":\"Season1/Season1_Level2.txt\",\"unplayable\":\"RowCount: 13" at)
if(at EQUAL -1)
  message(FATAL_ERROR "plorrix-sim levels: the unplayable level is not named\n${out}${err}")
endif()
string(REGEX MATCH "\"levels\":([0-9]+),\"unplayable\":1" _ "${out}")
if(NOT CMAKE_MATCH_1 EQUAL 4)
  message(FATAL_ERROR "plorrix-sim levels: the other four levels were not all played\n${out}")
endif()

# A season without levels is a season the game cannot play: a failed run, as
# plorrix-levels check says; so is a manifest that gives no level at all.
file(WRITE ${WORK}/empty-season.json
  "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"out/Season1/Season1_Level1.txt\"]}, {\"Count\": 2, \"TextAssets\": []}]}")
file(WRITE ${WORK}/no-levels.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": []}]}")
foreach(manifest empty-season no-levels)
  execute_process(COMMAND ${TOOL} levels --attempts 3 --manifest ${WORK}/${manifest}.json
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "plorrix-sim levels (${manifest}): exit ${code}, wanted 1\n${out}${err}")
  endif()
  string(FIND "${out}" "\"unplayable\":\"the season has no levels\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "plorrix-sim levels (${manifest}): the empty season is not named\n${out}${err}")
  endif()
endforeach()

# report: the page is written whole, and no worker part file stays behind,
# neither its own nor one a killed run left.
file(MAKE_DIRECTORY ${WORK}/page)
file(WRITE ${WORK}/page/.report-part-7 "L 0 0 1 1 1 1\n")
execute_process(COMMAND ${TOOL} report --out ${WORK}/page --attempts 2 --classic-games 2 --jobs 2
  --manifest ${WORK}/out/manifest.json OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
file(GLOB left ${WORK}/page/.report-part-* ${WORK}/page/.*.part)
if(left)
  message(FATAL_ERROR "plorrix-sim report left ${left}\n${out}${err}")
endif()
file(READ ${WORK}/page/index.html page)
if(NOT page MATCHES "</html>")
  message(FATAL_ERROR "plorrix-sim report: the page is not whole (exit ${code})\n${out}${err}")
endif()
