# Fails when a source, test, document or data file still holds the marks of an
# unfinished merge. Run with -DROOT=<the project folder>.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "CheckMergeMarks: ROOT not given")
endif()
file(GLOB_RECURSE files "${ROOT}/src/*" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/docs/*" "${ROOT}/data/*.tsv"
     "${ROOT}/data/help/*" "${ROOT}/bench/*.cpp" "${ROOT}/README.md" "${ROOT}/CMakeLists.txt" "${ROOT}/Makefile")
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" marks REGEX "^(<<<<<<< |>>>>>>> |=======$)")
  if(marks)
    list(APPEND bad "${f}")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " bad "${bad}")
  message(FATAL_ERROR "merge marks left in:\n  ${bad}")
endif()
