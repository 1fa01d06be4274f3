# The graph settings from outside the program: a batch run of the built program makes and
# forecasts the example project, the desktop program runs graph_settings.steps on it (under the
# display the test command gives), and what it saved is read: graph 1 keeps the year-over-year
# layout (GraphType="1") and the diagnostics graph 10 decimals, not the 99 typed; the sheet's
# and the dialog's controls lie inside them at the frame's 1200x800; opened again
# (graph_settings_reopen.steps), graph 2 draws P0001 and P0002 at once. Each run must end with
# status 0 and "script done" and write no GTK critical or pixman line. Without a display the
# test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_graph_settings.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(graph_settings SAVE_BOX_AFTER)

check_dialog_fits(graph-sheet-layout)
check_dialog_fits(graph-sheet-components)
check_dialog_fits(graph-sheet-items)
check_dialog_fits(diagnostics-settings)

saved_project_definition(definitions)
# Graph window 1 is the definition file's element Graph0.
file(STRINGS "${definitions}" yoy REGEX "<Graph0 [^>]*GraphType=\"1\"")
if(NOT yoy)
  message(FATAL_ERROR "the saved project's graph 1 does not keep the year-over-year layout (GraphType=\"1\")")
endif()
file(STRINGS "${definitions}" decimals REGEX "AdvDiagsPrecision=\"10\"")
if(NOT decimals)
  message(FATAL_ERROR "the saved project does not keep the 10 decimals the diagnostics settings applied")
endif()
file(STRINGS "${definitions}" graph2 REGEX "<Graph1 [^>]*GraphType=\"0\"")
if(NOT graph2)
  message(FATAL_ERROR "the items page's Apply left graph 2 without the time-series layout")
endif()
file(STRINGS "${definitions}" refused REGEX "AdvDiagsPrecision=\"99\"")
if(refused)
  message(FATAL_ERROR "the 99 decimals typed reached the saved project: ${refused}")
endif()

# Opened again, graph 2 draws the two items its items page chose, before any sheet runs.
run_steps(graph_settings_reopen SAVE_BOX_AFTER)
file(READ "${ARTIFACTS}/graph-reopened.json" reopened)
string(JSON views LENGTH "${reopened}" views)
math(EXPR last "${views} - 1")
set(shown "")
foreach(i RANGE ${last})
  string(JSON kind GET "${reopened}" views ${i} kind)
  if(kind EQUAL 13)
    string(JSON shown GET "${reopened}" views ${i} graph items)
  endif()
endforeach()
string(REGEX REPLACE "[ \n]" "" shown "${shown}")
if(NOT shown STREQUAL "[\"P0001\",\"P0002\"]")
  message(FATAL_ERROR "the reopened project's graph 2 shows ${shown}, not P0001 and P0002 together")
endif()
