# The project data's workbooks and imports from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs transfers.steps
# on it (under the display the test command gives): the hot list that went out to a workbook
# comes back from it, entry for entry, after it was cleared, and the calculated rows'
# workbook is written. The run must end with status 0 and "script done" and write no GTK
# critical or pixman line. Without a display the test is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_transfers.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(transfers SAVE_BOX_AFTER)

hot_list_entries(listed.json listed)
list(LENGTH listed count)
if(NOT count EQUAL 25)
  message(FATAL_ERROR "C1's products did not reach the hot list: ${listed}")
endif()
hot_list_entries(cleared.json cleared)
if(NOT cleared STREQUAL "")
  message(FATAL_ERROR "the hot list was not cleared: ${cleared}")
endif()
hot_list_entries(restored.json restored)
if(NOT restored STREQUAL listed)
  message(FATAL_ERROR "the hot list read back from its workbook lists ${restored}, not ${listed}")
endif()
foreach(workbook HotList.xlsx Rows.xlsx)
  if(NOT EXISTS "${WORK}/out/${workbook}")
    message(FATAL_ERROR "no ${WORK}/out/${workbook} was written")
  endif()
endforeach()
