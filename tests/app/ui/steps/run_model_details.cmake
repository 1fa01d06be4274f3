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

file(REMOVE_RECURSE "${WORK}")
foreach(folder input out docs common tmp)
  file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()
file(MAKE_DIRECTORY "${ARTIFACTS}")
file(COPY_FILE "${INPUT}" "${WORK}/input/demand.csv")

# Every run of the program in the test's own folders.
set(folders "TMPDIR=${WORK}/tmp" "XDG_DOCUMENTS_DIR=${WORK}/docs" "VANTREL_COMMON_DOCS=${WORK}/common")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8
          ASAN_OPTIONS=detect_leaks=0 ${folders} "${ZELT}" BatchExample /NEWPROJ /INPUTDS=demand.csv
          "/INPUTDIR=${WORK}/input" "/OUTPUTDIR=${WORK}/out" /B
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the batch run that makes the example project ended with ${status}:\n${out}")
endif()
file(GLOB_RECURSE projects "${WORK}/common/*/BatchExample.VTZip")
if(NOT projects)
  message(FATAL_ERROR "the batch run saved no BatchExample.VTZip under ${WORK}/common")
endif()
list(GET projects 0 project)

# Runs the step file on the project; fails unless it ran to its end, cleanly.
function(run_steps name)
  set(log "${WORK}/${name}.log")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 LANG=C.UTF-8 GTK_THEME=Adwaita GDK_BACKEND=x11
            NO_AT_BRIDGE=1 ASAN_OPTIONS=detect_leaks=0 ${folders} "VANTREL_UI_SCRIPT=${STEPS}/${name}.steps"
            "VANTREL_UI_LOG=${log}" "VANTREL_UI_ARTIFACTS=${ARTIFACTS}" "${ZELT}" "${project}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    TIMEOUT 600)
  set(steps "")
  if(EXISTS "${log}")
    file(READ "${log}" steps)
  endif()
  # The quit that discards the moved window's placement answers the save box after the last step.
  if(NOT status EQUAL 0 OR NOT steps MATCHES "\nscript done\n(box: Save changes to [^\n]*\n)?$")
    message(FATAL_ERROR "${name}.steps ended with ${status}:\n${steps}\n${out}")
  endif()
  if(out MATCHES "Gtk-CRITICAL|pixman")
    message(FATAL_ERROR "${name}.steps: the window wrote toolkit errors:\n${out}")
  endif()
  message(STATUS "${name}.steps:\n${steps}")
endfunction()

run_steps(model_details_report)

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
