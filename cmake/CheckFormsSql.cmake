# Fails when a window runs a statement of its own: the files of src/ui ask the core's
# readers and writers, which headless tests call. A line that opens a recordset, runs or
# prepares a statement, or holds the start of an SQL statement in a string counts;
# comments do not. Run with -DSRC=<the src folder>.
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "CheckFormsSql: SRC not given")
endif()
file(GLOB_RECURSE files "${SRC}/ui/*.cpp" "${SRC}/ui/*.h")
set(statement
    "(OpenRecordset\\(|[.>]Execute\\(|[.>]Scalar\\(|[.>]Prepare\\(|jet::Statement|\"(SELECT|INSERT INTO|DELETE FROM|UPDATE [A-Za-z_]+ SET) )")
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" righe REGEX "${statement}")
  # A semicolon splits a line into list items: each piece is judged on its own.
  foreach(r IN LISTS righe)
    if(r MATCHES "${statement}" AND NOT r MATCHES "^[ \t]*//")
      file(RELATIVE_PATH nome "${SRC}" "${f}")
      list(APPEND bad "${nome}: ${r}")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " bad "${bad}")
  message(FATAL_ERROR "windows running statements of their own (ask a core reader or writer):\n  ${bad}")
endif()
