# The model settings dialogs from outside the program: a batch run of the built program makes
# and forecasts the example project, the desktop program runs model_dialogs.steps on it (under
# the display the test command gives), and the dumps are read: the refused level weight left
# the item's line without a smoothing model, the applied one wrote the custom form with the
# level weight 0.3, and the refused custom modifier and the cancelled Bass diffusion settings left
# that text as it was, and OK in the by-analogy settings wrote an analogy model with its total;
# with an event schedule the smoothing settings fit and wrote the additive event letter; the
# diagnostics graph changed while the Box-Jenkins settings were open and was as before after
# Cancel, and those settings fit the frame.
# The run must end
# with status 0 and "script done" and write no GTK critical or pixman line. Without a display
# the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_model_dialogs.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(model_dialogs SAVE_BOX_AFTER)

file(READ "${ARTIFACTS}/refused.json" refused)
if(refused MATCHES "User-defined: [^\"]*NN\\(")
  message(FATAL_ERROR "the refused level weight reached the item")
endif()
file(READ "${ARTIFACTS}/applied.json" applied)
if(NOT applied MATCHES "User-defined: [^\"]*NN\\(0\\.3")
  message(FATAL_ERROR "after OK the item's report shows no smoothing model with the level weight 0.3")
endif()
file(READ "${ARTIFACTS}/custom.json" custom)
if(custom MATCHES "User-defined: [^\"]*START" OR NOT custom MATCHES "User-defined: [^\"]*NN\\(0\\.3")
  message(FATAL_ERROR "the refused custom modifier changed the item's modifiers")
endif()
file(READ "${ARTIFACTS}/bass.json" bass)
if(bass MATCHES "BASS\\(" OR NOT bass MATCHES "User-defined: [^\"]*NN\\(0\\.3")
  message(FATAL_ERROR "the cancelled Bass diffusion settings changed the item's modifiers")
endif()
file(READ "${ARTIFACTS}/dynregr.json" dynregr)
if(NOT dynregr MATCHES "DR=Prices")
  message(FATAL_ERROR "after Apply in the dynamic-regression settings the item's report shows no DR=Prices")
endif()
check_dialog_fits(analogy-open)
check_dialog_fits(exsm-events)
file(READ "${ARTIFACTS}/exsm-events-applied.json" events)
if(NOT events MATCHES "User-defined: [^\"]*EXSM=\\*NA")
  message(FATAL_ERROR "after OK in the smoothing settings with an event schedule the item's report shows no additive event letter")
endif()
file(READ "${ARTIFACTS}/analogy.json" analogy)
if(NOT analogy MATCHES "User-defined: [^\"]*ANALOG=_P0001\\(")
  message(FATAL_ERROR "after OK in the by-analogy settings the item's report shows no analogy model with a total")
endif()
file(SHA256 "${ARTIFACTS}/ModelDialogs.Diagnostics.Before.png" diagnostics_before)
file(SHA256 "${ARTIFACTS}/ModelDialogs.BoxJ.DiagnosticsPreview.png" diagnostics_preview)
file(SHA256 "${ARTIFACTS}/ModelDialogs.Diagnostics.After.png" diagnostics_after)
if(diagnostics_preview STREQUAL diagnostics_before)
  message(FATAL_ERROR "the diagnostics graph did not follow the Box-Jenkins settings' differencing")
endif()
if(NOT diagnostics_after STREQUAL diagnostics_before)
  message(FATAL_ERROR "after Cancel in the Box-Jenkins settings the diagnostics graph kept their preview")
endif()
check_dialog_fits(boxj-preview)
