# The selection dialogs from outside the program: a batch run of the built program makes and
# forecasts the example project, the desktop program runs selection_dialogs.steps on it (under
# the display the test command gives), and the dumps are read: the cancelled hierarchy order
# dialog left the regions on top of the tree, the confirmed one put the categories there, the
# restore brought the regions back, and the dialogs' controls lie inside them at the frame's
# 1200x800. The run must end with status 0 and "script done" and write no GTK critical or
# pixman line. Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_selection_dialogs.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The quit after the last step answers the save box.
run_steps(selection_dialogs SAVE_BOX_AFTER)

# The document's line of each dump: its active item, its item count and whether it changed.
function(document_of name out)
  file(READ "${ARTIFACTS}/${name}.json" dump)
  string(JSON document GET "${dump}" document)
  set(${out} "${document}" PARENT_SCOPE)
endfunction()

document_of(hierarchy-cancelled cancelled)
if(NOT cancelled MATCHES "\"activeItem\" : \"R1 > C1 > P0001\"" OR NOT cancelled MATCHES "\"modified\" : false")
  message(FATAL_ERROR "Cancel in the hierarchy order dialog changed the project: ${cancelled}")
endif()
document_of(hierarchy-reordered reordered)
if(NOT reordered MATCHES "\"activeItem\" : \"C1\"" OR NOT reordered MATCHES "\"itemCount\" : 332")
  message(FATAL_ERROR "OK with the region level below the category did not put the categories on top: ${reordered}")
endif()
document_of(hierarchy-restored restored)
if(NOT restored MATCHES "\"activeItem\" : \"R1\"" OR NOT restored MATCHES "\"itemCount\" : 330")
  message(FATAL_ERROR "restoring the source data's order did not bring the regions back: ${restored}")
endif()

check_dialog_fits(hierarchy-open)
check_dialog_fits(select-items)
