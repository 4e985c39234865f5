# expect(RC TEXT ARGS...): runs ${TOOL} with ARGS and fails the script
# unless it exits with RC and prints TEXT (standard output or error).
# run(COMMAND...): runs any command, fails the script unless it exits with 0,
# and leaves its standard output in last_output.
# Shared by the end-to-end scripts of the command-line tools.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${rc}\n${out}${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

get_filename_component(_expect_tool_name "${TOOL}" NAME)

# The checks of expect() and expect_line(): the exit code, then the text.
# OUTPUT is what the program printed; ARGN its arguments, for the message.
function(_expect_exit_and_text rc_wanted text_wanted rc output)
  if(NOT rc EQUAL rc_wanted)
    message(FATAL_ERROR "${_expect_tool_name} ${ARGN}: exit ${rc}, wanted ${rc_wanted}\n${output}")
  endif()
  string(FIND "${output}" "${text_wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${_expect_tool_name} ${ARGN}: no \"${text_wanted}\" in\n${output}")
  endif()
endfunction()

function(expect rc_wanted text_wanted)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  _expect_exit_and_text(${rc_wanted} "${text_wanted}" "${rc}" "${out}${err}" ${ARGN})
endfunction()

# expect_line(RC TEXT ARGS...): as expect(), and all the program prints is one
# line. A program that has not ended after 20 s fails (a hang is a fault here).
function(expect_line rc_wanted text_wanted)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  _expect_exit_and_text(${rc_wanted} "${text_wanted}" "${rc}" "${out}${err}" ${ARGN})
  string(REGEX MATCHALL "\n" breaks "${out}${err}")
  list(LENGTH breaks lines)
  if(NOT lines EQUAL 1 OR NOT "${out}${err}" MATCHES "\n$")
    message(FATAL_ERROR "${_expect_tool_name} ${ARGN}: wanted one line, got\n${out}${err}")
  endif()
endfunction()

# expect_refused_inputs(WORK ARGS...): runs ${TOOL} with ARGS once for each
# file no program reads, put where ARGS say @FILE@: a FIFO nobody writes to,
# /dev/zero, a folder and a 20 MB file. Each is refused at once in one line
# naming it, with exit 2.
function(expect_refused_inputs work)
  file(MAKE_DIRECTORY ${work}/refused)
  set(fifo ${work}/refused/fifo.json)
  if(NOT EXISTS ${fifo})
    execute_process(COMMAND mkfifo ${fifo} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "mkfifo ${fifo} failed")
    endif()
  endif()
  set(big ${work}/refused/big.json)
  file(WRITE ${big} "")
  execute_process(COMMAND truncate -s 20M ${big})
  foreach(case "${fifo}|a FIFO" "/dev/zero|a device" "${work}/refused|a folder"
          "${big}|20971520 bytes, more than the 16777216")
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} path)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${case}" ${from} -1 why)
    string(REPLACE "@FILE@" "${path}" args "${ARGN}")
    expect_line(2 "${path}: " ${args})
    expect_line(2 "${why}" ${args})
  endforeach()
endfunction()
