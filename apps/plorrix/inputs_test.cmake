# The game program on inputs it cannot use: a journey picture of a save that
# has no Journey says so and exits 1; a remote configuration that is a FIFO or
# a device does not hang the start-up.
# cmake -DTOOL=... -DWORK=... -P inputs_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

foreach(scene journey gallery journey-level journey-result journey-cleared)
  file(REMOVE_RECURSE ${WORK}/data)
  expect(1 "has no Journey open yet, so there is no ${scene} scene" --data-dir ${WORK}/data --screenshot ${WORK}/${scene}.png --scene ${scene})
  if(EXISTS ${WORK}/${scene}.png)
    message(FATAL_ERROR "a ${scene} picture was written of a save without Journey")
  endif()
endforeach()

execute_process(COMMAND mkfifo ${WORK}/remote.json)
foreach(config ${WORK}/remote.json /dev/zero)
  execute_process(COMMAND ${TOOL} --screenshot ${WORK}/main.png --scene main --frames 2 --remote-config ${config}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/main.png)
    message(FATAL_ERROR "plorrix --remote-config ${config}: exit ${rc}\n${out}${err}")
  endif()
  file(REMOVE ${WORK}/main.png)
endforeach()
