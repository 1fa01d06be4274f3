# The column filters from outside the program: a batch run of the built program makes the
# example project, the desktop program runs column_filters_filter.steps on it (under the
# display the test command gives): the numeric output's Product column filtered to P0001 and
# P0002 from the caption's filter button, then saved; column_filters_reopen.steps opens the
# saved project. Both dumps of the numeric output must list exactly those two items; a
# refused custom condition leaves them, and the top item of the first period is P0001. Each run
# must end with status 0 and "script done" and write no GTK critical or pixman line. Without a
# display the test is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_column_filters.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The item texts (P and four digits) the numeric output's grid lists in a dump, sorted.
function(listed_items dump out)
  file(READ "${ARTIFACTS}/${dump}" json)
  string(JSON views LENGTH "${json}" views)
  math(EXPR last "${views} - 1")
  foreach(i RANGE ${last})
    string(JSON kind GET "${json}" views ${i} kind)
    if(kind EQUAL 8)
      string(JSON cells GET "${json}" views ${i} grid cells)
      string(REGEX MATCHALL "\"P[0-9][0-9][0-9][0-9]\"" items "${cells}")
      list(REMOVE_DUPLICATES items)
      list(SORT items)
      set(${out} "${items}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${dump} has no numeric output")
endfunction()

run_steps(column_filters_filter)
file(READ "${ARTIFACTS}/dialog.json" dialog)
if(NOT dialog MATCHES "P0003")
  message(FATAL_ERROR "the Product column's filter dialog lists no P0003:\n${dialog}")
endif()
listed_items(filtered.json filtered)
if(NOT filtered STREQUAL "\"P0001\";\"P0002\"")
  message(FATAL_ERROR "after the filter the numeric output lists ${filtered}, not P0001 and P0002 alone")
endif()
file(READ "${ARTIFACTS}/filtered.json" saved)
string(JSON modified GET "${saved}" document modified)
if(modified)
  message(FATAL_ERROR "the project is still modified after its save")
endif()

run_steps(column_filters_reopen SAVE_BOX_AFTER)
listed_items(reopened.json reopened)
if(NOT reopened STREQUAL "\"P0001\";\"P0002\"")
  message(FATAL_ERROR "the reopened numeric output lists ${reopened}, not P0001 and P0002 alone")
endif()
file(READ "${ARTIFACTS}/reopened_dialog.json" again)
if(NOT again MATCHES "\\[x\\] P0001" OR NOT again MATCHES "\\[x\\] P0002" OR NOT again MATCHES "\\[ \\] P0003")
  message(FATAL_ERROR "the reopened filter dialog does not tick P0001 and P0002 alone:\n${again}")
endif()
listed_items(top.json top)
if(NOT top STREQUAL "\"P0001\"")
  message(FATAL_ERROR "the top item of the first period lists ${top}, not P0001 alone")
endif()
