# The forecast report's sections from outside the program: a batch run of the built program
# makes and forecasts the example project, the desktop program runs report_sections.steps on
# it, and the dumps are read: P0003's report lists the committed override of 555 under its
# overrides section, and the outlier report window shows its table's captions. The run must end
# with status 0 and "script done" and write no GTK critical or pixman line. Without a display
# the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_report_sections.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(report_sections SAVE_BOX_AFTER)

file(READ "${ARTIFACTS}/overrides.json" json)
# The section's title, then the period's baseline line, then the override's value.
if(NOT json MATCHES "\"Overrides\".*\"Baseline\".*\"555\"")
  message(FATAL_ERROR "P0003's overrides section has no override of 555:\n${json}")
endif()
file(READ "${ARTIFACTS}/outliers.json" json)
if(NOT json MATCHES "\"Corrected Value\"" OR NOT json MATCHES "\"Outlier Status\"")
  message(FATAL_ERROR "the outlier report window shows no table:\n${json}")
endif()
