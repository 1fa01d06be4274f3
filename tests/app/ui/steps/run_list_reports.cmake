# The list report windows from outside the program: a batch run of the built program makes
# and forecasts the example project, the desktop program runs list_reports.steps on it (under
# the display the test command gives), and the dumps are read: the numeric output lists at
# least 300 item rows, P0001 among them; the double-click on P0042's row made R?/C?/P0042 the
# active item; the item report shows a table, and with the active item's scope that item
# alone. The run must end with status 0 and "script
# done" and write no GTK critical or pixman line. Without a display the test is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_list_reports.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(list_reports SAVE_BOX_AFTER)

view_grid(numeric.json 8 numeric)
string(JSON rows GET "${numeric}" rows)
if(rows LESS 301)
  message(FATAL_ERROR "the numeric output shows ${rows} rows, fewer than a heading and 300 items")
endif()
string(JSON cells GET "${numeric}" cells)
if(NOT cells MATCHES "\"P0001\"")
  message(FATAL_ERROR "the numeric output lists no P0001:\n${cells}")
endif()
message(STATUS "numeric output: ${rows} rows")

file(READ "${ARTIFACTS}/p0042.json" json)
string(JSON active GET "${json}" document activeItem)
if(NOT active MATCHES "^R[^/>]*[/>] ?C[^/>]*[/>] ?P0042$")
  message(FATAL_ERROR "after the double-click on P0042 the active item is \"${active}\"")
endif()
message(STATUS "active item after the double-click: ${active}")

view_grid(item_report.json 9 items)
string(JSON rows GET "${items}" rows)
string(JSON cells GET "${items}" cells)
if(rows LESS 2 OR cells MATCHES "not available in this build")
  message(FATAL_ERROR "the item report shows no table:\n${cells}")
endif()
message(STATUS "item report: ${rows} rows")

view_grid(item_scope.json 9 scoped)
string(JSON rows GET "${scoped}" rows)
string(JSON cells GET "${scoped}" cells)
if(rows GREATER 3 OR NOT cells MATCHES "\"P0042\"")
  message(FATAL_ERROR "the item report of the active item shows ${rows} rows:\n${cells}")
endif()
message(STATUS "item report of the active item: ${rows} rows")

file(READ "${ARTIFACTS}/hot_list.json" json)
if(NOT json MATCHES "P0001")
  message(FATAL_ERROR "the hot list shows no P0001 after the item report's items were added")
endif()
