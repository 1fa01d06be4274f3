# The archive dialogs from outside the program: a batch run of the built program makes and
# forecasts the example project, the desktop program runs archive_dialogs.steps on it (under
# the display the test command gives), and the dumps are read: the control panel and the
# archived override sets left the project unmodified, their controls lie inside them at the
# frame's 1200x800, and the saved project file is the one the batch run wrote. The run must end
# with status 0 and "script done" and write no GTK critical or pixman line. Without a display
# the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_archive_dialogs.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

file(SHA256 "${project}" before)
run_steps(archive_dialogs SAVE_BOX_AFTER)
file(SHA256 "${project}" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "closing the archive dialogs changed the saved project ${project}")
endif()

foreach(dump panel-closed override-sets-closed)
  file(READ "${ARTIFACTS}/${dump}.json" json)
  string(JSON document GET "${json}" document)
  if(NOT document MATCHES "\"modified\" : false" OR NOT document MATCHES "\"state\" : 3")
    message(FATAL_ERROR "${dump}: closing the window changed the project: ${document}")
  endif()
endforeach()

check_dialog_fits(panel-open)
check_dialog_fits(override-sets-open)
