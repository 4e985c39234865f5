# The shipped rocket levels (rockets to collect, or placed) opened in the
# editor and saved again, then played by the bot: they clear exactly as the
# shipped ones do (same seeds, same lines). An editor that loses the rocket
# row's chance deals no rockets, and these levels can no longer be won.
# cmake -DEDITOR=... -DLEVELS=... -DSIM=... -DASSETS=... -DWORK=... -P rocket_levels.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/shipped ${WORK}/editor/LevelData/Debug)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

set(levels 1:12 1:13 1:19 2:14 2:19 3:8 3:14 4:8 4:14 5:8 5:14 6:8 6:14)
foreach(pair ${levels})
  string(REPLACE ":" ";" fields ${pair})
  list(GET fields 0 season)
  list(GET fields 1 level)
  set(name Season${season}_Level${level})
  run(${LEVELS} decrypt ${ASSETS}/levels/Season${season}/${name}.txt -o ${WORK}/shipped/${name}.json)
  configure_file(${WORK}/shipped/${name}.json ${WORK}/editor/LevelData/Debug/${name}.json COPYONLY)
  # Open it from the Debug folder, switch to Release, save there.
  file(WRITE ${WORK}/${name}.script.json "[
    {\"do\":\"type\",\"field\":\"inputFieldLoadSeason\",\"text\":\"${season}\"},
    {\"do\":\"type\",\"field\":\"inputFieldLoadLevel\",\"text\":\"${level}\"},
    {\"do\":\"press\",\"button\":\"buttonLoadAsset\"},
    {\"do\":\"confirm\"},
    {\"do\":\"key\",\"keys\":\"KeypadMinus\"},
    {\"do\":\"press\",\"button\":\"buttonSaveAsset\"}]")
  run(${EDITOR} --script ${WORK}/${name}.script.json --data-dir ${WORK}/editor)
  if(NOT EXISTS ${WORK}/editor/LevelData/Release/${name}.json)
    message(FATAL_ERROR "${name}: the editor did not save it\n${last_output}")
  endif()
endforeach()

run(${LEVELS} pack ${WORK}/shipped ${WORK}/shipped-pack)
run(${LEVELS} pack --editor Release --editor-data-dir ${WORK}/editor ${WORK}/resaved-pack)
run(${SIM} levels --manifest ${WORK}/shipped-pack/manifest.json --attempts 10 --seed 1)
set(before "${last_output}")
run(${SIM} levels --manifest ${WORK}/resaved-pack/manifest.json --attempts 10 --seed 1)
if(NOT last_output STREQUAL before)
  message(FATAL_ERROR "the re-saved rocket levels play differently:\nshipped:\n${before}\nre-saved:\n${last_output}")
endif()
string(FIND "${last_output}" "\"levels\":13,\"unplayable\":0,\"cleared\":13" at)
if(at EQUAL -1)
  message(FATAL_ERROR "not all 13 rocket levels cleared:\n${last_output}")
endif()
