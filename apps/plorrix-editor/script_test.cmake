# plorrix-editor --script end to end: a script that saves a level, the JSON
# lines it prints, and the exit code 2 (naming the step) of scripts that
# cannot be run as written.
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
