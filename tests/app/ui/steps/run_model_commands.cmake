# The Forecasting category's model commands from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs
# model_commands.steps and fixed_value_dialogs.steps on it (under the display the test command
# gives), and the dumps are read: after the straight line the item's report names the curve-fitting family; after
# Remove Modifiers the expert's choice; Model Details scrolled the report to its model details;
# the modifiers workbook holds the straight line. The run must end with status 0 and "script done" and write no GTK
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

# Model Details left the report's model-details section at the top of its window.
view_grid(details.json 0 grid)
string(JSON top GET "${grid}" topRow)
string(JSON details GET "${grid}" modelDetailsRow)
if(details LESS 2 OR NOT top EQUAL details)
  message(FATAL_ERROR "Model Details shows row ${top} at the top, the model details begin in row ${details}")
endif()

# The modifiers workbook holds the item's straight line.
set(book "${WORK}/out/Modifiers.xlsx")
if(NOT EXISTS "${book}")
  message(FATAL_ERROR "the modifiers export wrote no ${book}")
endif()
file(MAKE_DIRECTORY "${WORK}/book")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${book}" WORKING_DIRECTORY "${WORK}/book"
                RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "the modifiers workbook ${book} is no workbook")
endif()
file(GLOB_RECURSE parts "${WORK}/book/xl/*.xml")
set(cells "")
foreach(part IN LISTS parts)
  file(READ "${part}" text)
  string(APPEND cells "${text}")
endforeach()
if(NOT cells MATCHES "P0001" OR NOT cells MATCHES "CFIT=LINE")
  message(FATAL_ERROR "the modifiers workbook does not give P0001 its straight line")
endif()
