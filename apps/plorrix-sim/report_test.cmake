# plorrix-sim report end to end on a small season pack: the figures do not
# depend on the number of workers, and three shards merged give the same
# per-level lines and levels.csv as one whole run. A merge refuses parts
# that are missing, given twice, cut short or made from other levels.
# cmake -DTOOL=... -DLEVELS_TOOL=... -DSAMPLE=... -DWORK=... -P report_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${LEVELS_TOOL} pack ${SAMPLE} ${WORK}/levels)
set(manifest ${WORK}/levels/manifest.json)
# 30 attempts: a block of 25 and one of 5 per level and bot; 6 rounds: 5 and 1.
set(work --attempts 30 --classic-games 6 --seed 3 --manifest ${manifest})

# The per-level JSON lines of a run (the summary, which says how it ran, left out).
function(level_lines out_var text)
  string(REGEX MATCHALL "{\"season\"[^\n]*" lines "${text}")
  list(LENGTH lines n)
  if(NOT n EQUAL 5)
    message(FATAL_ERROR "wanted 5 level lines, got ${n}:\n${text}")
  endif()
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

function(report dir)
  execute_process(COMMAND ${TOOL} report --out ${dir} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "plorrix-sim report ${ARGN}: exit ${rc}\n${out}${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

report(${WORK}/whole ${work} --jobs 3)
level_lines(whole "${last_output}")
if(NOT last_error MATCHES "plorrix-sim report: 5 of 5 levels done in ")
  message(FATAL_ERROR "no progress line on stderr:\n${last_error}")
endif()
file(READ ${WORK}/whole/levels.csv whole_csv)
string(REGEX MATCHALL "\n" rows "${whole_csv}")
list(LENGTH rows rows)
if(NOT whole_csv MATCHES "^season,level,bot,attempts,cleared,rate,low,high,target,moves\n1,1,casual,30,"
   OR NOT rows EQUAL 11)
  message(FATAL_ERROR "levels.csv is not a header and a row per level and bot:\n${whole_csv}")
endif()
file(READ ${WORK}/whole/index.html page)
if(NOT page MATCHES "levels.csv" OR NOT page MATCHES "Season 2</a> level 2" OR NOT page MATCHES "</html>")
  message(FATAL_ERROR "the page does not list the levels or is not whole")
endif()

report(${WORK}/one ${work} --jobs 1)
level_lines(one "${last_output}")
file(READ ${WORK}/one/levels.csv one_csv)
if(NOT one STREQUAL whole OR NOT one_csv STREQUAL whole_csv)
  message(FATAL_ERROR "one worker and three differ:\n${one}\n${whole}\n${one_csv}\n${whole_csv}")
endif()

foreach(k 1 2 3)
  report(${WORK}/shard${k} ${work} --jobs 2 --shard ${k}/3)
  if(NOT EXISTS ${WORK}/shard${k}/report-shard-${k}-of-3.jsonl OR EXISTS ${WORK}/shard${k}/index.html)
    message(FATAL_ERROR "shard ${k}/3 did not write its part alone:\n${last_output}")
  endif()
endforeach()
report(${WORK}/merged --merge ${WORK}/shard3 ${WORK}/shard1 ${WORK}/shard2 --manifest ${manifest})
level_lines(merged "${last_output}")
file(READ ${WORK}/merged/levels.csv merged_csv)
if(NOT merged STREQUAL whole OR NOT merged_csv STREQUAL whole_csv)
  message(FATAL_ERROR "three shards merged differ from the whole run:\n${merged}\n${whole}\n${merged_csv}")
endif()

# What a merge refuses, with exit 1 and no page.
file(MAKE_DIRECTORY ${WORK}/cut)
file(READ ${WORK}/shard2/report-shard-2-of-3.jsonl part)
string(LENGTH "${part}" length)
math(EXPR length "${length} / 2")
string(SUBSTRING "${part}" 0 ${length} part)
file(WRITE ${WORK}/cut/report-shard-2-of-3.jsonl "${part}")
file(MAKE_DIRECTORY ${WORK}/other)
file(COPY ${SAMPLE}/ DESTINATION ${WORK}/other-json)
file(REMOVE ${WORK}/other-json/Season2_Level2.json)
run(${LEVELS_TOOL} pack ${WORK}/other-json ${WORK}/other)
foreach(case
    "shards 2 of 3 are missing|${WORK}/shard1 ${WORK}/shard3 --manifest ${manifest}"
    "shard 1/3 is given twice|${WORK}/shard1 ${WORK}/shard1 ${WORK}/shard2 ${WORK}/shard3 --manifest ${manifest}"
    "cut short|${WORK}/shard1 ${WORK}/cut ${WORK}/shard3 --manifest ${manifest}"
    "no report-shard-K-of-N.jsonl file here|${WORK}/shard1 ${WORK}/other --manifest ${manifest}"
    "made from other levels|${WORK}/shard1 ${WORK}/shard2 ${WORK}/shard3 --manifest ${WORK}/other/manifest.json")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} why)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 args)
  separate_arguments(args)
  file(REMOVE_RECURSE ${WORK}/refused)
  expect(1 "${why}" report --out ${WORK}/refused --merge ${args})
  if(EXISTS ${WORK}/refused/index.html)
    message(FATAL_ERROR "a refused merge wrote a page (${why})")
  endif()
endforeach()
expect(2 "K/N" report --out ${WORK}/bad ${work} --shard 4/3)
expect(2 "excludes" report --out ${WORK}/bad --merge ${WORK}/shard1 --attempts 5)
