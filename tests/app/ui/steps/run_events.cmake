# The event codes dialog from outside the program: a batch run of the built program makes and
# forecasts the example project, the desktop program runs events.steps on it (under the display
# the test command gives), and what it saved is read: the project's definition file keeps code 1
# "Promotion" and no code 2.5, the saved project the helper "_P0001" made by Create Helper and
# the event schedule "_PROMO" the event window saved; the dialogs' controls lie inside them at
# the frame's 1200x800. The run must end with status 0 and
# "script done" and write no GTK critical or pixman line. Without a display the test is skipped,
# saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_events.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# Whether a line of a file of the saved project matches the expression.
function(saved_files_hold regex result)
  set(found FALSE)
  file(GLOB saved_files "${WORK}/saved/*")
  foreach(saved ${saved_files})
    file(STRINGS "${saved}" lines REGEX "${regex}")
    if(lines)
      set(found TRUE)
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

run_steps(events SAVE_BOX_AFTER)

check_dialog_fits(codes-open)
check_dialog_fits(codes-committed)
check_dialog_fits(helper-open)
check_dialog_fits(window-open)
check_dialog_fits(save-as)
check_dialog_fits(import)

# The saved project's definition file (UTF-16, which file(STRINGS) reads by its mark) keeps
# the committed code and not the refused one; a file of the saved project holds the helper
# "_P0001".
saved_project_definition(definitions)
file(STRINGS "${definitions}" promotion REGEX "<ec [^>]*desc=\"Promotion\"")
if(NOT promotion)
  message(FATAL_ERROR "the saved project's event codes hold no code \"Promotion\"")
endif()
file(STRINGS "${definitions}" half REGEX "<ec [^>]*Value=\"2.5\"")
if(half)
  message(FATAL_ERROR "the refused code 2.5 reached the saved project: ${half}")
endif()
saved_files_hold("_P0001" helper_saved)
if(NOT helper_saved)
  message(FATAL_ERROR "the saved project holds no helper _P0001")
endif()
# The event window's schedule, saved as "_PROMO" and committed on Exit.
saved_files_hold("_[Pp][Rr][Oo][Mm][Oo]" schedule_saved)
if(NOT schedule_saved)
  message(FATAL_ERROR "the saved project holds no event schedule _PROMO")
endif()
