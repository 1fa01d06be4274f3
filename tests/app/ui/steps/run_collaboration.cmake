# The collaboration and comment windows from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs
# collaboration.steps on it (under the display the test command gives), with a copy of it as
# the super project's child, and the dumped dialogs' controls lie inside them at the frame's
# 1200x800. The run must end with status 0
# and "script done" and write no GTK critical or pixman line. Without a display the test is
# skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_collaboration.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The super project's child: a copy of the example project, which the steps add by its path
# below the working folder; the ribbon offers Super Project once the settings enable it.
file(MAKE_DIRECTORY "${WORK}/children")
file(COPY_FILE "${project}" "${WORK}/children/ChildOne.VTZip")
set_setting(EnableSuperProj 1)

run_steps(collaboration SAVE_BOX_AFTER)
check_dialog_fits(delete-comments)
check_dialog_fits(excel-manager)
check_dialog_fits(excel-create)
check_dialog_fits(project-manager)
check_dialog_fits(project-create)
check_dialog_fits(super-project)
