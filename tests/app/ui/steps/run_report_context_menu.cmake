# The report windows' cell menu from outside the program: a batch run of the built program
# makes and forecasts the example project, the desktop program runs report_context_menu.steps
# on it (under the display the test command gives), and the log and dumps are read: the item
# report's menu of an item's row offers the filters and the scope, the hot list greyed; with
# the filter row on it clears filters and adds the listed items to the hot list; the numeric output's menu
# keeps its own settings and no precision sub-menu; the forecast report's row of a suggested
# regression term offers to add it. The run must end with status 0 and
# "script done" and write no GTK critical or pixman line. Without a display it is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_report_context_menu.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(report_context_menu SAVE_BOX_AFTER)

# The menus as the log lists them, one block per right click.
file(READ "${WORK}/report_context_menu.log" log)
string(REGEX MATCHALL "menu:\n(  [^\n]*\n)+" menus "${log}")
list(LENGTH menus count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the log lists ${count} menus, not 4:\n${log}")
endif()
list(GET menus 0 first)
list(GET menus 1 filtered)
list(GET menus 2 numeric)
list(GET menus 3 forecast)
foreach(entry "#2525" "#2092" "#2185" "#2576" "#2348")
  if(NOT first MATCHES "${entry}")
    message(FATAL_ERROR "the item report's cell menu lacks ${entry}:\n${first}")
  endif()
endforeach()
foreach(entry "#2837" "#2838" "#3628" "#2158" "#2578")
  if(first MATCHES "${entry}")
    message(FATAL_ERROR "the item report's cell menu offers ${entry}:\n${first}")
  endif()
endforeach()
if(NOT first MATCHES "Add to Hot List #2092 \\(gray\\)")
  message(FATAL_ERROR "without the filter row the menu offers the hot list:\n${first}")
endif()
if(NOT filtered MATCHES "Clear All Filters #2120\n" OR filtered MATCHES "#2092 \\(gray\\)")
  message(FATAL_ERROR "with the filter row the menu does not offer its filters and hot list:\n${filtered}")
endif()
file(READ "${ARTIFACTS}/hot_list.json" json)
if(NOT json MATCHES "P0042")
  message(FATAL_ERROR "the hot list shows no P0042 after the menu's Add to Hot List")
endif()
if(NOT numeric MATCHES "#2578" OR numeric MATCHES "#2378" OR numeric MATCHES "#2328")
  message(FATAL_ERROR "the numeric output's cell menu is not its own:\n${numeric}")
endif()
if(NOT forecast MATCHES "Add '[^']+' to the Model #2837\n" OR forecast MATCHES "#2838")
  message(FATAL_ERROR "the forecast report's suggested term row does not offer to add it:\n${forecast}")
endif()
message(STATUS "cell menus checked")
