# The forecast report's holdout evaluation from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs
# holdout_report.steps on it (holdout 6, forecast again), and the item's dump is read: its
# rolling table has a lead-time row with numbers under MAD and MAPE. The run must end with
# status 0 and "script done" and write no GTK critical or pixman line. Without a display the
# test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_holdout_report.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(holdout_report SAVE_BOX_AFTER)

file(READ "${ARTIFACTS}/holdout_p0001.json" json)
# Lead time 1 of the rolling table: its label with the count of points, then numbers.
if(NOT json MATCHES "\"   1           [0-9]+\",[ \n]*\"\",[ \n]*\"[0-9][0-9.,]*\"")
  message(FATAL_ERROR "the rolling table has no first lead time with a MAD:\n${json}")
endif()
if(NOT json MATCHES "\"Holdout Static Evaluation\"")
  message(FATAL_ERROR "the report has no static table")
endif()
