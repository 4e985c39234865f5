# The built tool end to end, as a designer runs it: help, pack, check,
# decrypt/encrypt round trip, and the exit codes and messages of bad input.
# cmake -DTOOL=... -DSAMPLE=... -DWORK=... -P cli_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

expect(0 "pack" --help)
expect(0 "highest season: 2" pack ${SAMPLE} ${WORK}/out)
expect(0 "highest season: 2 (2 seasons, 5 levels)" check ${WORK}/out/manifest.json)

expect(0 "" decrypt ${WORK}/out/Season2/Season2_Level2.txt -o ${WORK}/level.json)
expect(0 "" encrypt ${WORK}/level.json -o ${WORK}/again.txt)
file(READ ${WORK}/out/Season2/Season2_Level2.txt shipped)
file(READ ${WORK}/again.txt again)
if(NOT shipped STREQUAL again)
  message(FATAL_ERROR "decrypt then encrypt does not give the shipped asset back")
endif()
expect(0 "\"RocketSpawnChance\":12.5" decrypt ${WORK}/out/Season2/Season2_Level2.txt)

expect(1 "not Base64 text" decrypt ${SAMPLE}/Season1_Level1.json)
expect(2 "the file does not exist" decrypt ${WORK}/missing.txt)
expect(2 "the file does not exist" check ${WORK}/missing.json)
file(WRITE ${WORK}/escape.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"../out/Season1/Season1_Level1.txt\"]}]}")
expect(1 "has a \"..\" part" check ${WORK}/escape.json)
file(WRITE ${WORK}/notjson.json "{\"TextAssetsEntities\": [")
expect(1 "not valid JSON" check ${WORK}/notjson.json)
file(WRITE ${WORK}/dup.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"out/Season1/Season1_Level1.txt\"]}, {\"Count\": 1, \"TextAssets\": [\"out/Season1/Season1_Level1.txt\"]}]}")
expect(1 "highest season: -1" check ${WORK}/dup.json)
expect(1 "season 1 is listed twice" check ${WORK}/dup.json)

file(MAKE_DIRECTORY ${WORK}/bad)
file(WRITE ${WORK}/bad/Season3_Level1.json "{\"SeasonNumber\": 3, \"LevelNumber\": 2}")
expect(1 "Season3_Level1.json: holds season 3 level 2" pack ${WORK}/bad ${WORK}/badout)
if(EXISTS ${WORK}/badout/manifest.json)
  message(FATAL_ERROR "a failed pack wrote a manifest")
endif()
# A season the game could not play is refused by check.
file(WRITE ${WORK}/empty.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": []}]}")
expect(1 "the season has no levels" check ${WORK}/empty.json)

# Each kind of level the game cannot play: pack names file, field and reason,
# and check of a manifest holding it refuses it with the same reason.
file(READ ${SAMPLE}/Season1_Level1.json good)
set(kinds board0 board7 board13 board100000 boardminus1 gear99 mission7 difficulty99 block99 nospawn)
set(edit_board0 "RowCount;0;ColumnCount;0")
set(why_board0 "RowCount: 0 (a board is 8 to 12")
set(edit_board7 "RowCount;7;ColumnCount;7")
set(why_board7 "RowCount: 7 (a board is 8 to 12")
set(edit_board13 "RowCount;13;ColumnCount;13")
set(why_board13 "RowCount: 13 (a board is 8 to 12")
set(edit_board100000 "RowCount;100000;ColumnCount;100000")
set(why_board100000 "RowCount: 100000 (a board is 8 to 12")
set(edit_boardminus1 "RowCount;-1;ColumnCount;-1")
set(why_boardminus1 "RowCount: -1 (a board is 8 to 12")
set(edit_gear99 "ExistGearDataList;[{\"GearType\":99,\"LayerType\":0,\"Positions\":[{\"x\":1,\"y\":1}],\"BlockId\":0,\"Count\":1}]")
set(why_gear99 "ExistGearDataList[0]: has gear type 99")
set(edit_mission7 "Achievement;{\"AchievementType\":7,\"Count\":5}")
set(why_mission7 "Achievement.AchievementType: 7")
set(edit_difficulty99 "FailedCountSpecifiedShapeSpawnData;[{\"Count\":0,\"IsRandomOrder\":false,\"Difficulty\":99,\"ShapeList\":[{\"ShapeId\":0,\"Probability\":1,\"IsRandomColor\":false,\"Color\":0}]}]")
set(why_difficulty99 "FailedCountSpecifiedShapeSpawnData[0].Difficulty: 99")
set(edit_block99 "ExistBlockDataList;[{\"RowId\":1,\"ColumnId\":1,\"BlockType\":99,\"BlockColor\":1,\"BlockId\":0,\"LayerType\":0}]")
set(why_block99 "ExistBlockDataList[0]: has block type 99")
set(edit_nospawn "FailedCountSpecifiedShapeSpawnData;[]")
set(why_nospawn "FailedCountSpecifiedShapeSpawnData: empty")
foreach(kind IN LISTS kinds)
  set(level "${good}")
  set(edit ${edit_${kind}})
  list(LENGTH edit n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET edit ${i} member)
    list(GET edit ${j} value)
    string(JSON level SET "${level}" ${member} "${value}")
  endforeach()
  file(MAKE_DIRECTORY ${WORK}/unplayable_${kind})
  file(WRITE ${WORK}/unplayable_${kind}/Season1_Level1.json "${level}")
  expect(1 "Season1_Level1.json: ${why_${kind}}" pack ${WORK}/unplayable_${kind} ${WORK}/unplayable_${kind}_out)
  if(EXISTS ${WORK}/unplayable_${kind}_out/manifest.json)
    message(FATAL_ERROR "pack of an unplayable level (${kind}) wrote a manifest")
  endif()
  # The same level shipped anyway: check refuses it for the same reason.
  execute_process(COMMAND ${TOOL} encrypt --raw ${WORK}/unplayable_${kind}/Season1_Level1.json
                  -o ${WORK}/unplayable_${kind}/Season1_Level1.txt RESULT_VARIABLE rc)
  file(WRITE ${WORK}/unplayable_${kind}/manifest.json
       "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"Season1_Level1.txt\"]}]}")
  expect(1 "cannot be played: ${why_${kind}}" check ${WORK}/unplayable_${kind}/manifest.json)
endforeach()

# Text that is not UTF-8 cannot become an asset the game reads.
file(WRITE ${WORK}/latin1.json "caf\xe9")
execute_process(COMMAND printf "caf\\351" OUTPUT_FILE ${WORK}/latin1.json)
expect(1 "not UTF-8 text (byte 3)" encrypt ${WORK}/latin1.json)

# A link in a level folder or a manifest's folder cannot lead outside it.
file(MAKE_DIRECTORY ${WORK}/linked)
file(CREATE_LINK ${SAMPLE}/Season1_Level1.json ${WORK}/linked/Season1_Level1.json SYMBOLIC)
expect(1 "a link that leads outside" pack ${WORK}/linked ${WORK}/linked_out)
file(MAKE_DIRECTORY ${WORK}/shipped)
file(CREATE_LINK ${WORK}/out/Season1/Season1_Level1.txt ${WORK}/shipped/one.txt SYMBOLIC)
file(WRITE ${WORK}/shipped/manifest.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"one.txt\"]}]}")
expect(1 "leads outside the manifest's folder" check ${WORK}/shipped/manifest.json)

# A listed level that is missing is named as missing, not as leading outside.
file(WRITE ${WORK}/shipped/missing.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"Season9/Season9_Level1.txt\"]}]}")
expect(1 "Season9_Level1.txt: cannot read the level file listed in ${WORK}/shipped/missing.json (it does not exist)" check ${WORK}/shipped/missing.json)

# The mission check: each level whose mission cannot be met is refused by
# pack and, shipped anyway, by check (exit 1, naming the level, row and fault);
# a warning is printed and passes.
function(ship name)
  file(MAKE_DIRECTORY ${WORK}/mission_${name}/Season1)
  file(READ ${MISSION}/${name}.json text)
  file(WRITE ${WORK}/mission_${name}/plain/Season1_Level1.json "${text}")
  execute_process(COMMAND ${TOOL} encrypt ${MISSION}/${name}.json -o ${WORK}/mission_${name}/Season1/Season1_Level1.txt)
  file(WRITE ${WORK}/mission_${name}/manifest.json
       "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"Season1/Season1_Level1.txt\"]}]}")
endfunction()
foreach(case "jewel_no_source|, collect row 1: red jewels to collect, but none is on the board and none can spawn|no-source"
              "count_above_total|, collect row 1: 5 bubbles to collect, but the board holds 3|count-above-total"
              "full_board|: no shape of the first tray fits on the board|full-board"
              "rocket_no_source|, collect row 1: rockets to collect, but the rocket chance is 0 and no rocket is placed|rocket-no-source")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 why)
  list(GET fields 2 code)
  ship(${name})
  expect(1 "Season1_Level1: error${why}" check ${WORK}/mission_${name}/manifest.json)
  expect(1 "[${code}]" pack ${WORK}/mission_${name}/plain ${WORK}/mission_${name}/out)
  if(EXISTS ${WORK}/mission_${name}/out/manifest.json)
    message(FATAL_ERROR "pack of a level whose mission cannot be met (${name}) wrote a manifest")
  endif()
endforeach()
ship(score_dead_gears)
expect(0 "Season1_Level1: warning: gears placed on a score level count for nothing" check ${WORK}/mission_score_dead_gears/manifest.json)
expect(0 "packed 1 levels" pack ${WORK}/mission_score_dead_gears/plain ${WORK}/mission_score_dead_gears/out)

# --play: every level played by the casual bot; one it never clears is named with the reason, exit 1.
expect(0 "played 5 levels 3 times at most: 5 cleared, 0 never cleared" check ${WORK}/out/manifest.json --play 3)
file(READ ${MISSION}/collect_met.json text)
string(REPLACE "\"AchievementType\": 1" "\"AchievementType\": 0" text "${text}")
string(REPLACE "\"Count\": 30" "\"Count\": 100000000" text "${text}")
file(MAKE_DIRECTORY ${WORK}/unbeatable/plain)
file(WRITE ${WORK}/unbeatable/plain/Season1_Level1.json "${text}")
expect(0 "" pack ${WORK}/unbeatable/plain ${WORK}/unbeatable/out)
expect(1 "Season1_Level1: not cleared in 2 attempts by the casual bot (out of" check ${WORK}/unbeatable/out/manifest.json --play 2)
expect(2 "--play" check ${WORK}/out/manifest.json --play 0)

expect(2 "unknown command bogus (commands: encrypt, decrypt, pack, check)" bogus)
expect(2 "unknown option --frobnicate" --frobnicate)
expect(0 "Exit codes: 0 done" --help)

# Input files no program reads: refused at once in one line, exit 2.
expect_refused_inputs(${WORK} encrypt @FILE@)
expect_refused_inputs(${WORK} decrypt @FILE@)
expect_refused_inputs(${WORK} check @FILE@)

# encrypt makes only assets the game can load: a level it can play, or with
# --raw any JSON within the level file's limits (its nesting limit too).
string(REPEAT "[" 100000 deep)
file(WRITE ${WORK}/deep.json "${deep}")
file(WRITE ${WORK}/blank.json "")
file(WRITE ${WORK}/number.json "42")
file(WRITE ${WORK}/object.json "{}")
set(board13 "${good}")
string(JSON board13 SET "${board13}" RowCount 13)
file(WRITE ${WORK}/board13.json "${board13}")
foreach(case "blank|not valid JSON" "number|not a level" "deep|nested" "object|not a level the game can play"
        "board13|RowCount: 13")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} name)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 why)
  expect_line(1 "${why}" encrypt ${WORK}/${name}.json -o ${WORK}/${name}.txt)
  if(EXISTS ${WORK}/${name}.txt)
    message(FATAL_ERROR "encrypt ${name}.json wrote an asset")
  endif()
endforeach()
expect_line(1 "not valid JSON" encrypt --raw ${WORK}/blank.json)
expect_line(1 "nested" encrypt --raw ${WORK}/deep.json)
expect(0 "" encrypt --raw ${WORK}/number.json -o ${WORK}/number.txt)
expect(0 "42" decrypt ${WORK}/number.txt)
expect(0 "" encrypt --raw ${WORK}/board13.json -o ${WORK}/board13.txt)

# A level file the manifest lists that is a FIFO is refused by the loader too,
# without waiting for a writer.
file(MAKE_DIRECTORY ${WORK}/fifo-season)
execute_process(COMMAND mkfifo ${WORK}/fifo-season/Season1_Level1.txt)
file(WRITE ${WORK}/fifo-season/manifest.json "{\"TextAssetsEntities\": [{\"Count\": 1, \"TextAssets\": [\"Season1_Level1.txt\"]}]}")
expect(1 "Season1_Level1.txt: cannot read the file (not a file)" check ${WORK}/fifo-season/manifest.json)
