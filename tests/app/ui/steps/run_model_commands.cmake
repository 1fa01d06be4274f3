# The Forecasting category's model commands from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs
# model_commands.steps and fixed_value_dialogs.steps on it (under the display the test command
# gives), and the dumps are read: after the straight line the item's report names the curve-fitting family; after
# Remove Modifiers the expert's choice. The run must end with status 0 and "script done" and write no GTK
# critical or pixman line. Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_model_commands.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(model_commands SAVE_BOX_AFTER)
# The fixed-value and discontinue-after dialogs on the same project.
run_steps(fixed_value_dialogs SAVE_BOX_AFTER)

file(READ "${ARTIFACTS}/line.json" line)
if(NOT line MATCHES "\"Curve fitting")
  message(FATAL_ERROR "after the straight line the item's report names no curve-fitting model")
endif()
file(READ "${ARTIFACTS}/expert.json" expert)
if(expert MATCHES "\"Curve fitting")
  message(FATAL_ERROR "after Remove Modifiers the item's report still names the curve-fitting model")
endif()
