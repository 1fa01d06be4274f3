# The compare-forecasts bar from outside the program: a batch run of the built program makes
# and forecasts the example project, the desktop program runs compare_forecasts.steps on it
# (under the display the test command gives), and the dump taken with the bar open is read:
# the bar shows, its boxes hold the item's straight line on both sides. The run must end with
# status 0 and "script done" and write no GTK critical or pixman line. Without a display the
# test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_compare_forecasts.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(compare_forecasts SAVE_BOX_AFTER)

file(READ "${ARTIFACTS}/compared.json" compared)
# The dump writes a window's keys in name order: its rectangle between its name and "shown".
if(NOT compared MATCHES "\"name\": *\"298\",[^}]*}[^}]*\"shown\": *true")
  message(FATAL_ERROR "with the bar open the dump shows no shown window 298")
endif()

# Exit gave the report back the place it had before the comparison arranged the windows.
view_rect(before-compare 0 before)
view_rect(after-compare 0 after)
if(before STREQUAL "" OR NOT after STREQUAL before)
  message(FATAL_ERROR "Exit did not bring the forecast report back to ${before}: ${after}")
endif()
