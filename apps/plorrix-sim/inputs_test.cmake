# Input files the simulator must refuse, not hang on, read whole or abort on.
# cmake -DTOOL=... -DWORK=... -P inputs_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ExpectExit.cmake)

# Files that are not regular files of a sane size: exit 2, one line, at once.
expect_refused_inputs(${WORK} waves --tier 2 --board @FILE@)
expect_refused_inputs(${WORK} scenario @FILE@)
expect_refused_inputs(${WORK} levels --manifest @FILE@)
expect_refused_inputs(${WORK} report --out ${WORK}/page --manifest @FILE@)

# Board records the board would refuse: named in one line, exit 1.
foreach(case "[{}]|block 0 has block type 0"
        "[{\"RowId\":1,\"ColumnId\":1,\"BlockType\":0,\"BlockColor\":1}]|block 0 has block type 0"
        "[{\"RowId\":1,\"ColumnId\":1,\"BlockType\":99,\"BlockColor\":1}]|block 0 has block type 99"
        "[{\"RowId\":1,\"ColumnId\":1,\"BlockType\":1,\"BlockColor\":1},{\"RowId\":9,\"ColumnId\":1,\"BlockType\":1,\"BlockColor\":1}]|block 1 lies off the board"
        "[{\"RowId\":1,\"ColumnId\":1,\"BlockType\":1,\"BlockColor\":99}]|block 0 has block colour 99"
        "[{\"RowId\":\"one\",\"ColumnId\":1,\"BlockType\":1,\"BlockColor\":1}]|block 0 RowId is not a whole number"
        "[{\"RowId\":1,\"ColumnId\":1,\"BlockType\":1.5,\"BlockColor\":1}]|block 0 BlockType is not a whole number")
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} board)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 why)
  file(WRITE ${WORK}/board.json "${board}")
  expect_line(1 "${why}" waves --tier 2 --board ${WORK}/board.json)
endforeach()
