# plorrix-editor --script end to end: a script that saves a level, the JSON
# lines it prints, the exit code 2 (naming the step) of scripts that cannot be
# run as written and of every other command-line mistake, and the exit code 1
# (naming the step or the path) of work that fails.
# cmake -DTOOL=... -DDATA=... -DWORK=... -P script_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

expect(0 "--script" --help)
expect(1 "--script FILE.json" --data-dir ${WORK}/data)

expect(0 "\"text\":\"레벨 데이터 저장 성공 !\"" --script ${DATA}/round_trip.json --data-dir ${WORK}/data)
if(NOT EXISTS ${WORK}/data/LevelData/Release/Season1_Level1.json)
  message(FATAL_ERROR "the script's level was not saved in the Release folder")
endif()
# The same script again: the level is already saved as it is.
expect(0 "\"text\":\"레벨 저장 성공 !\"" --script ${DATA}/round_trip.json --data-dir ${WORK}/data)
# PLORRIX_EDITOR_DATA_DIR chooses the folder when --data-dir is not given.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PLORRIX_EDITOR_DATA_DIR=${WORK}/env-data
                ${TOOL} --script ${DATA}/round_trip.json RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/env-data/LevelData/Release/Season1_Level1.json)
  message(FATAL_ERROR "PLORRIX_EDITOR_DATA_DIR was not used (exit ${rc})")
endif()

function(bad name text wanted)
  file(WRITE ${WORK}/${name}.json "${text}")
  expect(2 "${wanted}" --script ${WORK}/${name}.json --data-dir ${WORK}/data)
endfunction()
bad(not_json "[{\"do\": " "the script is not valid JSON")
bad(not_array "{\"do\": \"wait\"}" "must be a JSON array of steps")
bad(unknown_action "[{\"do\":\"wait\",\"seconds\":0},{\"do\":\"paint\"}]" "step 2: unknown action \"paint\"")
bad(no_action "[{\"button\":\"buttonSaveAsset\"}]" "step 1: \"do\" must name an action")
bad(bad_index "[{\"do\":\"pick\",\"list\":\"dropdownTileSize\",\"index\":\"2\"}]" "step 1: \"index\" must be an integer")
bad(bad_keys "[{\"do\":\"key\",\"keys\":\"Ctrl+Q\"}]" "step 1: unknown key combination \"Ctrl+Q\"")
bad(bad_colour "[{\"do\":\"palette\",\"block\":\"Normal\",\"color\":\"Pink\"}]" "step 1: unknown colour \"Pink\"")
bad(unknown_button "[{\"do\":\"wait\",\"seconds\":0},{\"do\":\"press\",\"button\":\"buttonFly\"}]" "step 2: no button named \"buttonFly\"")
expect(2 "cannot read the script" --script ${WORK}/missing.json --data-dir ${WORK}/data)
# A malformed script runs no step at all: nothing is saved.
bad(late_fault "[{\"do\":\"type\",\"field\":\"inputFieldLevel\",\"text\":\"9\"},{\"do\":\"press\",\"button\":\"buttonSaveAsset\"},{\"do\":\"mouse\",\"button\":\"middle\",\"action\":\"click\"}]" "step 3: \"button\" must be \"left\" or \"right\"")
if(EXISTS ${WORK}/data/LevelData/Debug/Season1_Level9.json)
  message(FATAL_ERROR "a malformed script ran its first steps")
endif()

# --- the exit codes: 2 for a command line that is wrong, nothing run ---
expect(2 "Run with --help for more information" --frobnicate)
expect(2 "--frames: Value 0 not in range 1 to 10000" --frames 0 --screenshot ${WORK}/x.png)
expect(2 "--frames" --frames 5)
expect(2 "--lang" --lang fr --script ${DATA}/round_trip.json)
expect(2 "--size wants WIDTHxHEIGHT" --screenshot ${WORK}/x.png --size 10x10)
expect(2 "--assets-dir" --assets-dir ${WORK}/no-such-folder --script ${DATA}/round_trip.json)
# The script must be a regular file of at most 16 MB; anything else is refused unread.
file(MAKE_DIRECTORY ${WORK}/a-folder)
expect(2 "not a regular file (a folder)" --script ${WORK}/a-folder --data-dir ${WORK}/data)
expect(2 "not a regular file (a device)" --script /dev/zero --data-dir ${WORK}/data)
execute_process(COMMAND mkfifo ${WORK}/a-fifo)
expect(2 "not a regular file (a FIFO)" --script ${WORK}/a-fifo --data-dir ${WORK}/data)
execute_process(COMMAND truncate -s 20M ${WORK}/huge.json)
expect(2 "more than the 16777216" --script ${WORK}/huge.json --data-dir ${WORK}/data)
bad(unknown_field "[{\"do\":\"type\",\"field\":\"inputFieldLevel\",\"text\":\"8\"},{\"do\":\"press\",\"button\":\"buttonSaveAsset\"},{\"do\":\"type\",\"field\":\"inputFieldNope\",\"text\":\"1\"}]" "step 3: no field named \"inputFieldNope\"")
if(EXISTS ${WORK}/data/LevelData/Debug/Season1_Level8.json)
  message(FATAL_ERROR "a script naming an unknown control ran its first steps")
endif()

# --- 1 for work that fails: the step is named, the steps after it do not run ---
file(WRITE ${WORK}/data/LevelData/Debug/Season1_Level5.json "{\"SeasonNumber\": 1, \"LevelNumber\": ")
file(WRITE ${WORK}/load_corrupt.json "[{\"do\":\"type\",\"field\":\"inputFieldLoadLevel\",\"text\":\"5\"},{\"do\":\"press\",\"button\":\"buttonLoadAsset\"},{\"do\":\"confirm\"},{\"do\":\"type\",\"field\":\"inputFieldLevel\",\"text\":\"6\"},{\"do\":\"press\",\"button\":\"buttonSaveAsset\"}]")
expect(1 "step 3 (confirm) failed: Season1_Level5.json:" --script ${WORK}/load_corrupt.json --data-dir ${WORK}/data)
if(EXISTS ${WORK}/data/LevelData/Debug/Season1_Level6.json)
  message(FATAL_ERROR "the script went on after the level that did not load")
endif()
# A save the level check refuses: a score level whose board has no room for the first tray.
configure_file(${MISSION}/full_board.json ${WORK}/data/LevelData/Debug/Season1_Level1.json COPYONLY)
file(WRITE ${WORK}/save_full.json "[{\"do\":\"type\",\"field\":\"inputFieldLoadLevel\",\"text\":\"1\"},{\"do\":\"press\",\"button\":\"buttonLoadAsset\"},{\"do\":\"confirm\"},{\"do\":\"type\",\"field\":\"inputFieldLevel\",\"text\":\"2\"},{\"do\":\"press\",\"button\":\"buttonSaveAsset\"}]")
expect(1 "step 5 (press) failed: Season1_Level2: 오류: 첫 웨이브의 어떤 블럭도" --script ${WORK}/save_full.json --data-dir ${WORK}/data)
expect(1 "step 5 (press) failed: Season1_Level2: error: no shape of the first tray fits" --lang en --script ${WORK}/save_full.json --data-dir ${WORK}/data)
if(EXISTS ${WORK}/data/LevelData/Debug/Season1_Level2.json)
  message(FATAL_ERROR "a level the check refused was saved")
endif()
# A data folder that cannot be made (its parent is a file) is named, and nothing starts.
file(WRITE ${WORK}/a-file "")
expect(1 "the data folder ${WORK}/a-file/data cannot be used" --script ${DATA}/round_trip.json --data-dir ${WORK}/a-file/data)

# --- 0: a script that runs through; the editor's language by option or setting ---
expect(0 "\"text\":\"Level saved (no changes to write).\"" --lang en --script ${DATA}/round_trip.json --data-dir ${WORK}/data)
file(WRITE ${WORK}/en-data/editor-settings.json "{\"Language\": \"en\"}")
expect(0 "\"text\":\"Level data saved.\",\"en\":\"Level data saved.\"" --script ${DATA}/round_trip.json --data-dir ${WORK}/en-data)
expect(0 "\"text\":\"레벨 저장 성공 !\"" --lang ko --script ${DATA}/round_trip.json --data-dir ${WORK}/en-data)

# Start-up removes what interrupted saves of its own left in its folders, and nothing else.
file(WRITE ${WORK}/data/LevelData/Release/.Season1_Level1.json.123456.tmp "half a level")
file(WRITE ${WORK}/data/ShapeSpawnData/.mine.json.77.tmp "half a template")
file(WRITE ${WORK}/data/LevelData/Release/.notes.tmp "a designer's file")
expect(0 "" --script ${DATA}/round_trip.json --data-dir ${WORK}/data)
foreach(stale .Season1_Level1.json.123456.tmp)
  if(EXISTS ${WORK}/data/LevelData/Release/${stale})
    message(FATAL_ERROR "the stale ${stale} was left")
  endif()
endforeach()
if(EXISTS ${WORK}/data/ShapeSpawnData/.mine.json.77.tmp OR NOT EXISTS ${WORK}/data/LevelData/Release/.notes.tmp)
  message(FATAL_ERROR "start-up removed the wrong temporary files")
endif()
