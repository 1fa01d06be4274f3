# The forecast report's settings sheet from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs
# report_settings.steps on it (under the display the test command gives): the report shows
# MAPE before, the sheet's OK with the custom style and no within-sample statistics removes
# it, and the saved project file holds InclWithinSampleStats="0". The run must end with
# status 0 and "script done" and write no GTK critical or pixman line. Without a display the
# test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_report_settings.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The quit that saves answers the save box after the last step.
run_steps(report_settings SAVE_BOX_AFTER)

# Whether some cell of the forecast report in the dump is exactly the text.
function(report_has dump text out)
  file(READ "${ARTIFACTS}/${dump}" json)
  string(JSON views LENGTH "${json}" views)
  math(EXPR last "${views} - 1")
  foreach(i RANGE ${last})
    string(JSON kind GET "${json}" views ${i} kind)
    if(kind EQUAL 0)
      string(JSON cells GET "${json}" views ${i} grid cells)
      string(FIND "${cells}" "\"${text}\"" at)
      if(at EQUAL -1)
        set(${out} FALSE PARENT_SCOPE)
      else()
        set(${out} TRUE PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${dump} has no forecast report")
endfunction()

report_has(before.json "MAPE" before)
report_has(after.json "MAPE" after)
if(NOT before)
  message(FATAL_ERROR "the forecast report printed no MAPE before the settings changed")
endif()
if(after)
  message(FATAL_ERROR "the forecast report still prints MAPE without the within-sample statistics")
endif()

# The saved project's definition file keeps the switch.
saved_project_definition(definitions)
# The forecast report's section is the element Report (the numeric output and the item
# report have their own); the definition file is UTF-16, which file(STRINGS) reads by its mark.
file(STRINGS "${definitions}" lines REGEX "<Report [^>]*InclWithinSampleStats=\"0\"")
if(NOT lines)
  message(FATAL_ERROR "the saved project's Report section holds no InclWithinSampleStats=\"0\"")
endif()
