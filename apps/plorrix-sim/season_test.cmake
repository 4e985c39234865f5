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
