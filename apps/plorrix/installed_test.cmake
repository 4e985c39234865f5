# The installed game as a player gets it: `cmake --install` into an empty
# prefix, every program started from a folder with no data beside it and no
# --assets-dir, then the same with the data gone, and the game binary alone
# in a folder on PATH started by its bare name.
# cmake -DBUILD=... -DGAME=<build tree's plorrix> -DSCRIPT=editor.json -DVERSION=... -P installed_test.cmake
# The prefix lies outside the build tree: a program inside it may fall back to the source tree's data.
if(DEFINED ENV{TMPDIR})
  set(tmp $ENV{TMPDIR})
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(WORK ${tmp}/plorrix-installed-${suffix})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/root
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
set(BIN ${WORK}/root/bin)

# run(RC TEXT PROGRAM ARGS...): from ${WORK}/elsewhere, no data variable set.
function(run rc_wanted text_wanted program)
  execute_process(COMMAND env -u PLORRIX_ASSETS_DIR SDL_VIDEODRIVER=dummy
                          SDL_AUDIODRIVER=dummy PATH=${PATH_FOR_RUN} ${program} ${ARGN}
    WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL rc_wanted)
    message(FATAL_ERROR "${program} ${ARGN}: exit ${rc}, wanted ${rc_wanted}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "${text_wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${program} ${ARGN}: no \"${text_wanted}\" in\n${out}${err}")
  endif()
  set(last_output "${out}${err}" PARENT_SCOPE)
endfunction()
set(PATH_FOR_RUN "$ENV{PATH}")

foreach(program plorrix plorrix-editor plorrix-sim plorrix-levels)
  run(0 "${program} ${VERSION}" ${BIN}/${program} --version)
endforeach()
run(0 "wrote" ${BIN}/plorrix --screenshot ${WORK}/main.png --scene main)
run(0 "wrote" ${GAME} --screenshot ${WORK}/main-build-tree.png --scene main)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/main.png ${WORK}/main-build-tree.png
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the installed game's main menu differs from the build tree's (${WORK})")
endif()
run(0 "\"moves\":" ${BIN}/plorrix-sim play --games 1)
if(last_output MATCHES "\"moves\":0[,}]")
  message(FATAL_ERROR "plorrix-sim play made no moves:\n${last_output}")
endif()
run(0 "" ${BIN}/plorrix-editor --script ${SCRIPT} --data-dir ${WORK}/editor-data)

# The data gone: every program that reads it says where it looked and exits 1.
file(REMOVE_RECURSE ${WORK}/root/share/plorrix)
set(looked "no game data found (looked in ${WORK}/root/share/plorrix)")
run(1 "plorrix: ${looked}" ${BIN}/plorrix --screenshot ${WORK}/none.png --scene main)
run(1 "plorrix: ${looked}" ${BIN}/plorrix --data-dir ${WORK}/game-data)
run(1 "plorrix-sim: ${looked}" ${BIN}/plorrix-sim play --games 1)
run(1 "plorrix-editor: ${looked}" ${BIN}/plorrix-editor --script ${SCRIPT} --data-dir ${WORK}/editor-data)
run(1 "--assets-dir DIR or PLORRIX_ASSETS_DIR=DIR" ${BIN}/plorrix --screenshot ${WORK}/none.png)
run(0 "plorrix 0" ${BIN}/plorrix --version)
# A folder named on purpose that does not hold the data is not replaced by another.
run(1 "looked in ${WORK}/elsewhere)" ${BIN}/plorrix-sim --assets-dir ${WORK}/elsewhere play --games 1)

# The game binary alone in a folder on PATH, started by its bare name.
file(MAKE_DIRECTORY ${WORK}/path-only)
file(COPY ${BIN}/plorrix DESTINATION ${WORK}/path-only)
set(PATH_FOR_RUN "${WORK}/path-only:$ENV{PATH}")
run(1 "plorrix: no game data found (looked in ${WORK}/share/plorrix)" plorrix --screenshot ${WORK}/none.png)

file(REMOVE_RECURSE ${WORK})
