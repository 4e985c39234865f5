# Replays end to end: the bots' rounds recorded with `play --record` replay to
# the same scores; a raised score and a move onto a taken cell are refused,
# naming the move; another rules version is refused unplayed; the daily
# challenge deals one first tray per date.
# Journey attempts recorded with `levels --record` verify alike, and files of
# the first format still do.
# cmake -DTOOL=... -DWORK=... -DSOURCE=<source tree> -P replay_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(dir ${WORK}/recorded)

run(${TOOL} play --games 3 --bot greedy --seed 9 --record ${dir})
string(REGEX MATCHALL "\"seed\":[0-9]+,\"score\":[0-9]+" played "${last_output}")
file(GLOB replays ${dir}/*.json)
list(LENGTH replays count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "wanted 3 replays in ${dir}, found ${count}: ${replays}")
endif()

run(${TOOL} replay ${replays})
string(REGEX MATCHALL "\"score\":[0-9]+" replayed "${last_output}")
string(REGEX MATCHALL "\"score\":[0-9]+" played_scores "${played}")
list(SORT replayed)
list(SORT played_scores)
if(NOT replayed STREQUAL played_scores)
  message(FATAL_ERROR "replayed scores ${replayed} are not the played ${played_scores}\n${last_output}")
endif()
string(REGEX MATCHALL "\"verdict\":\"ok\"" oks "${last_output}")
list(LENGTH oks ok_count)
if(NOT ok_count EQUAL 3)
  message(FATAL_ERROR "wanted three ok verdicts:\n${last_output}")
endif()

list(GET replays 0 first)
file(READ ${first} text)

# The score raised by 10.
string(JSON score GET "${text}" score)
math(EXPR raised "${score} + 10")
string(JSON raised_text SET "${text}" score ${raised})
file(WRITE ${WORK}/raised.json "${raised_text}")
expect(1 "\"verdict\":\"differs\"" replay ${WORK}/raised.json)
expect(1 "recorded score ${raised} does not follow" replay ${WORK}/raised.json)

# Move 1 put where move 0's first cell already lies.
string(JSON row GET "${text}" moves 0 1)
string(JSON column GET "${text}" moves 0 2)
string(JSON taken_text SET "${text}" moves 1 1 ${row})
string(JSON taken_text SET "${taken_text}" moves 1 2 ${column})
file(WRITE ${WORK}/taken.json "${taken_text}")
expect(1 "\"firstDifferingMove\":1" replay ${WORK}/taken.json)
expect(1 "move 1 (slot" replay ${WORK}/taken.json)
expect(1 "is not a legal placement" replay ${WORK}/taken.json)

# A move after game over: the last move played again at the end.
string(JSON moves_count LENGTH "${text}" moves)
math(EXPR last "${moves_count} - 1")
string(JSON last_move GET "${text}" moves ${last})
string(JSON extra_text SET "${text}" moves ${moves_count} "${last_move}")
file(WRITE ${WORK}/extra.json "${extra_text}")
expect(1 "\"firstDifferingMove\":${moves_count}" replay ${WORK}/extra.json)
expect(1 "comes after game over" replay ${WORK}/extra.json)

# Another rules version: refused with the reason, never replayed.
string(JSON other_text SET "${text}" rulesVersion 999)
file(WRITE ${WORK}/other.json "${other_text}")
expect(1 "recorded under rules version 999" replay ${WORK}/other.json)

# The daily challenge: one first tray per date, the same every time.
run(${TOOL} daily --date 2027-01-05)
set(day1 "${last_output}")
run(${TOOL} daily --date 2027-01-05)
if(NOT day1 STREQUAL last_output)
  message(FATAL_ERROR "two runs of 2027-01-05 differ:\n${day1}${last_output}")
endif()
run(${TOOL} daily --date 2027-01-06)
string(REGEX MATCH "\"tray\":[^}]*" tray1 "${day1}")
string(REGEX MATCH "\"tray\":[^}]*" tray2 "${last_output}")
if(tray1 STREQUAL tray2)
  message(FATAL_ERROR "2027-01-05 and 2027-01-06 deal the same first tray: ${tray1}")
endif()
expect(2 "is not a date" daily --date 2027-02-30)

# The bots play the day: its replays say so and verify.
run(${TOOL} play --games 2 --seed 3 --daily 2027-01-05 --record ${WORK}/daily)
file(GLOB daily_replays ${WORK}/daily/*.json)
list(GET daily_replays 0 daily_first)
file(READ ${daily_first} daily_text)
string(JSON daily_mode GET "${daily_text}" mode)
string(JSON daily_date GET "${daily_text}" date)
if(NOT daily_mode STREQUAL "daily" OR NOT daily_date STREQUAL "2027-01-05")
  message(FATAL_ERROR "a daily replay says mode ${daily_mode}, date ${daily_date}")
endif()
run(${TOOL} replay ${daily_replays})

# The files the game wrote in the first format still verify.
file(GLOB first_format ${SOURCE}/tests/data/replays/*.json)
run(${TOOL} replay ${first_format})
run(${TOOL} replay --scene ${first_format})

# Journey attempts: the bot's attempts at a season's levels, recorded with
# `levels --record`, verify with their end; a tampered one is refused, naming
# the move, and one of a changed level is refused naming the level.
# (levels exits 1 when a level stays uncleared; the attempts are recorded either way)
execute_process(COMMAND ${TOOL} levels --season 1 --attempts 2 --record ${WORK}/journey OUTPUT_QUIET)
file(GLOB journey_replays ${WORK}/journey/*.json)
list(LENGTH journey_replays journey_count)
if(journey_count LESS 20)
  message(FATAL_ERROR "wanted an attempt of every level of season 1 in ${WORK}/journey, found ${journey_count}")
endif()
run(${TOOL} replay ${journey_replays})
string(REGEX MATCHALL "\"verdict\":\"ok\"" journey_oks "${last_output}")
list(LENGTH journey_oks journey_ok_count)
if(NOT journey_ok_count EQUAL journey_count)
  message(FATAL_ERROR "wanted ${journey_count} ok verdicts:\n${last_output}")
endif()
if(NOT last_output MATCHES "\"cleared\":true")
  message(FATAL_ERROR "no journey replay says its level was cleared:\n${last_output}")
endif()

list(GET journey_replays 0 journey_first)
file(READ ${journey_first} journey_text)
string(JSON season GET "${journey_text}" level season)
string(JSON level GET "${journey_text}" level level)
string(JSON row GET "${journey_text}" moves 0 1)
string(JSON column GET "${journey_text}" moves 0 2)
string(JSON journey_taken SET "${journey_text}" moves 1 1 ${row})
string(JSON journey_taken SET "${journey_taken}" moves 1 2 ${column})
file(WRITE ${WORK}/journey-taken.json "${journey_taken}")
expect(1 "\"firstDifferingMove\":1" replay ${WORK}/journey-taken.json)
expect(1 "move 1 (slot" replay ${WORK}/journey-taken.json)

string(JSON journey_score GET "${journey_text}" score)
math(EXPR journey_raised "${journey_score} + 10")
string(JSON journey_raised_text SET "${journey_text}" score ${journey_raised})
file(WRITE ${WORK}/journey-raised.json "${journey_raised_text}")
expect(1 "recorded score ${journey_raised} does not follow" replay ${WORK}/journey-raised.json)

string(JSON journey_changed SET "${journey_text}" level fingerprint "\"0000000000000000\"")
file(WRITE ${WORK}/journey-changed.json "${journey_changed}")
expect(1 "season ${season} level ${level} has changed since this attempt was recorded" replay
       ${WORK}/journey-changed.json)
