# The tracking (waterfall) and value-added report windows from outside the program: a batch run
# of the built program makes and forecasts the example project's first 50 items on their
# history less the last month, a second batch run reads their whole history into it (the
# project database then holds two archived origins), and the desktop program runs
# accuracy_reports.steps on it (under the display the test command gives). The dumps are read:
# the tracking window shows the waterfall of P0001 with numbers, the value-added window its
# table of process steps. The runs must end with status 0 and "script done" and write no GTK
# critical or pixman line. Without a display the test is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_accuracy_reports.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

# The example's first 50 items (regions R1's categories C1 and C2): the two batch runs forecast
# the whole project, and the reports look at P0001 and the groups above it. Their whole history
# is the second batch run's input; less its last month, the first run's.
file(STRINGS "${INPUT}" lines)
list(SUBLIST lines 0 51 lines)
set(whole "")
set(short "")
foreach(line IN LISTS lines)
  string(APPEND whole "${line}\n")
  string(REGEX REPLACE ",[^,]*$" "" line "${line}")
  string(APPEND short "${line}\n")
endforeach()
set(full "${WORK}-whole.csv")
file(WRITE "${full}" "${whole}")
set(INPUT "${WORK}-short.csv")
file(WRITE "${INPUT}" "${short}")
set(OWN_EXAMPLE ON)

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The second run: the saved project reads the whole history, forecasts and archives again.
file(COPY_FILE "${full}" "${WORK}/input/demand.csv")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8
          ASAN_OPTIONS=detect_leaks=0 ${folders} "${ZELT}" "${project}" /INPUTDS=demand.csv
          "/INPUTDIR=${WORK}/input" "/OUTPUTDIR=${WORK}/out" /B
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the second batch run on the example project ended with ${status}:\n${out}")
endif()

run_steps(accuracy_reports SAVE_BOX_AFTER)

view_grid(tracking.json 6 tracking)
string(JSON cells GET "${tracking}" cells)
if(NOT cells MATCHES "P0001" OR NOT cells MATCHES "\"[0-9][0-9.,]*\"")
  message(FATAL_ERROR "the tracking report shows no waterfall of P0001 with numbers:\n${cells}")
endif()
message(STATUS "tracking report: ${cells}")

view_grid(value_added.json 21 added)
string(JSON cells GET "${added}" cells)
if(NOT cells MATCHES "Process Step" OR NOT cells MATCHES "Final Forecast")
  message(FATAL_ERROR "the value-added report shows no table of process steps:\n${cells}")
endif()
message(STATUS "value-added report: ${cells}")

# The forecast-versus-archive view compares the baseline with the archived statistical
# forecast the settings chose, with numbers in both columns.
view_grid(forecast_and_archive.json 17 archive)
string(JSON compared GET "${archive}" cells 0 5)
string(JSON against GET "${archive}" cells 0 6)
string(JSON value GET "${archive}" cells 1 5)
string(JSON archived GET "${archive}" cells 1 6)
if(NOT compared STREQUAL "Baseline" OR NOT against STREQUAL "Previous Statistical 1" OR
   NOT value MATCHES "^[0-9][0-9,]*$" OR NOT archived MATCHES "^[0-9][0-9,]*$")
  message(FATAL_ERROR "the forecast-versus-archive view does not compare the chosen forecasts:\n${archive}")
endif()

# The plan-versus-actual headings stand over their columns: under "Description" the first
# group's row shows that group's description (its level's name), not a level key.
view_grid(plan_versus_actual.json 20 groups)
string(JSON headings GET "${groups}" cells 0)
string(JSON count LENGTH "${headings}")
set(description -1)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON heading GET "${headings}" ${i})
  if(heading STREQUAL "Description")
    set(description ${i})
    break()
  endif()
endforeach()
string(JSON below ERROR_VARIABLE missing GET "${groups}" cells 1 ${description})
if(description LESS 0 OR NOT below STREQUAL "Region")
  message(FATAL_ERROR "the plan-versus-actual headings are not over their columns:\n${groups}")
endif()
