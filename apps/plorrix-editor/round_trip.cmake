# From the editor to a playable season in three commands: a level painted by
# script and saved, packed from the editor's Release folder, and played to a
# clear by the bot on the packed season.
# cmake -DEDITOR=... -DLEVELS=... -DSIM=... -DSCRIPT=... -DWORK=... -P round_trip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

run(${EDITOR} --script ${SCRIPT} --data-dir ${WORK}/editor)
run(${LEVELS} pack --editor Release --editor-data-dir ${WORK}/editor ${WORK}/season)
string(FIND "${last_output}" "packed 1 levels in 1 seasons" at)
if(at EQUAL -1)
  message(FATAL_ERROR "pack: ${last_output}")
endif()
run(${SIM} levels --manifest ${WORK}/season/manifest.json --attempts 10 --seed 1)
string(FIND "${last_output}" "\"season\":1,\"level\":1,\"cleared\":true" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the bot did not clear the level:\n${last_output}")
endif()
