# plorrix-sim season on a fresh folder with the clock set: the first entry
# after the unlock activates season 1; five days to the second later the
# journey button changes the season instead of opening the panel; the last
# level cleared completes the season and the journey panel moves on. A bad
# --now is refused with exit 2.
file(REMOVE_RECURSE ${WORK})
function(run now expect)
  execute_process(COMMAND ${TOOL} --now ${now} season --data-dir ${WORK} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "season ${ARGN}: exit ${code}\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "\"GameStartDate\":\"[^\"]*\"" "" out "${out}")
  string(FIND "${out}" "${expect}" at)
  if(at LESS 0)
    message(FATAL_ERROR "season ${ARGN} at ${now}: wanted ${expect}\n${out}")
  endif()
endfunction()
run(2026-03-01T10:00:00 "\"step\":\"entry\",\"result\":\"season changed\"" unlock entry)
run(2026-03-06T09:59:59 "\"result\":\"panel opens\"" journey-button)
run(2026-03-06T10:00:00 "\"result\":\"season changed, panel stays closed\",\"user\":{\"IsPlayedLevel1Tutorial\":false,\"IsPlayedLevel2Tutorial\":false,\"IsPlayedTutorial\":true,\"IsUnLockedJourneyMode\":true,\"IsAllLevelCleared\":false,\"IsAllLevelClearFxPlayed\":false,\"IsRatedUser\":false,\"Season\":2,\"Level\":1,\"PlayedSeasons\":[1,2]" journey-button)
run(2026-03-07T10:00:00 "\"Level\":20" clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level clear-level)
run(2026-03-07T11:00:00 "\"result\":\"season completed\",\"user\":{\"IsPlayedLevel1Tutorial\":false,\"IsPlayedLevel2Tutorial\":false,\"IsPlayedTutorial\":true,\"IsUnLockedJourneyMode\":true,\"IsAllLevelCleared\":true" clear-level)
run(2026-03-20T11:00:00 "\"step\":\"entry\",\"result\":\"season kept\"" entry)
run(2026-03-20T11:00:01 "\"result\":\"season changed, celebration\",\"user\":{\"IsPlayedLevel1Tutorial\":false,\"IsPlayedLevel2Tutorial\":false,\"IsPlayedTutorial\":true,\"IsUnLockedJourneyMode\":true,\"IsAllLevelCleared\":false,\"IsAllLevelClearFxPlayed\":false,\"IsRatedUser\":false,\"Season\":3,\"Level\":1,\"PlayedSeasons\":[1,2,3],\"ClearedSeasons\":[2]" journey-panel)
execute_process(COMMAND ${TOOL} --now 2026-02-30T10:00:00 season --data-dir ${WORK} show
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 2 OR NOT err MATCHES "YYYY-MM-DDTHH:MM:SS")
  message(FATAL_ERROR "a bad --now: exit ${code}\n${err}")
endif()

# A wrong clock, set back to 1970 or 1900 or forward to the calendar's last
# second, changes nothing of the season in play: not its number, its level,
# its start or the first launch's date; back on the right clock the season
# goes on as it was. The set-back clock is told in the log.
set(CLOCK ${WORK}/clock)
file(REMOVE_RECURSE ${CLOCK})
# Runs STEPS at NOW; sets season, level, start, first and played from the last line.
function(clock_run now)
  execute_process(COMMAND ${TOOL} --now ${now} season --data-dir ${CLOCK} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "season ${ARGN} at ${now}: exit ${code}\n${out}\n${err}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  foreach(field Season Level SeasonStartDate GameStartDate PlayedSeasons)
    string(JSON value GET "${last}" user ${field})
    set(${field} "${value}" PARENT_SCOPE)
  endforeach()
  set(log "${err}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()
clock_run(2026-03-01T10:00:00 unlock entry clear-level)
set(start "${SeasonStartDate}")
set(first "${GameStartDate}")
if(NOT Season EQUAL 1 OR NOT Level EQUAL 2)
  message(FATAL_ERROR "the clock test's season did not start: season ${Season} level ${Level}")
endif()
foreach(now 1970-01-01T00:00:00 1900-01-01T00:00:00 9999-12-31T23:59:59 2026-03-02T10:00:00)
  clock_run(${now} entry journey-button play-button journey-panel entry)
  if(NOT Season EQUAL 1 OR NOT Level EQUAL 2 OR NOT SeasonStartDate STREQUAL start OR NOT GameStartDate STREQUAL first
     OR NOT PlayedSeasons STREQUAL "[ 1 ]")
    message(FATAL_ERROR "at ${now}: season ${Season} level ${Level} from ${SeasonStartDate} (first ${GameStartDate}, "
                        "played ${PlayedSeasons}); wanted season 1 level 2 from ${start} (first ${first})\n${out}")
  endif()
  if(now MATCHES "^(1970|1900)" AND NOT log MATCHES "the clock looks wrong")
    message(FATAL_ERROR "at ${now} nothing says the clock looks wrong\n${log}")
  endif()
endforeach()
# And the season still ends on the right clock, five days after its start.
clock_run(2026-03-06T10:00:00 entry)
if(NOT Season EQUAL 2)
  message(FATAL_ERROR "five days on, season ${Season} is still in play\n${out}")
endif()
