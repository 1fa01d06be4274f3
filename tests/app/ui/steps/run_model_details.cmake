# The forecast report's model details from outside the program: a batch run of the built
# program makes and forecasts the example project, the desktop program runs
# model_details_report.steps on it (under the display the test command gives), and the dumps
# of the item's and the group's reports are read: each has a cell with its model family and
# the within-sample statistics MAPE and MAD with numbers beside them. The run must end with
# status 0 and "script done" and write no GTK critical or pixman line. Without a display the
# test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_model_details.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The quit that discards the moved window's placement answers the save box after the last step.
run_steps(model_details_report SAVE_BOX_AFTER)

# The report grid of view kind 0 in a dump: its cells, row by row.
function(report_cells dump out)
  file(READ "${ARTIFACTS}/${dump}" json)
  string(JSON views LENGTH "${json}" views)
  math(EXPR last "${views} - 1")
  foreach(i RANGE ${last})
    string(JSON kind GET "${json}" views ${i} kind)
    if(kind EQUAL 0)
      string(JSON grid GET "${json}" views ${i} grid)
      string(JSON cells GET "${grid}" cells)
      set(${out} "${cells}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${dump} has no forecast report")
endfunction()

# The row of the label holds a number two columns to its right.
function(expect_statistic cells label)
  string(JSON rows LENGTH "${cells}")
  math(EXPR last "${rows} - 1")
  foreach(r RANGE ${last})
    string(JSON columns LENGTH "${cells}" ${r})
    math(EXPR lastColumn "${columns} - 3")
    if(lastColumn LESS 0)
      continue()
    endif()
    foreach(c RANGE ${lastColumn})
      string(JSON text GET "${cells}" ${r} ${c})
      if(text STREQUAL "${label}")
        math(EXPR v "${c} + 2")
        string(JSON value GET "${cells}" ${r} ${v})
        if(NOT value MATCHES "^-?[0-9][0-9,]*(\\.[0-9]+)?$")
          message(FATAL_ERROR "${label} is followed by \"${value}\", not a number")
        endif()
        message(STATUS "${label}: ${value}")
        return()
      endif()
    endforeach()
  endforeach()
  message(FATAL_ERROR "no cell holds ${label}")
endfunction()

report_cells(p0001.json item)
expect_statistic("${item}" "MAPE")
expect_statistic("${item}" "MAD")
report_cells(groupc1.json group)
if(NOT group MATCHES "\"(Exponential smoothing|Box-Jenkins|Intermittent data|Simple moving average|Discrete model|Curve fitting|Machine learning|Same as last year)\"")
  message(FATAL_ERROR "the group's report names no model family:\n${group}")
endif()
