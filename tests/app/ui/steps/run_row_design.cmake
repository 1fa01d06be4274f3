# Row design from outside the program: a batch run of the built program makes the example
# project, the desktop program runs row_design.steps on it (under the display the test
# command gives), and the project file is read before and after: its Final Forecast row (the
# row the override window labels Override) keeps Precision="3" after the save, and had
# another precision before; the saved project keeps MissingBaselineStat="1", which the
# baseline forecasts page shows again when row_design_reopen.steps opens it. The run must end with status 0 and "script done" and write no
# GTK critical or pixman line. Without a display it is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_row_design.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The precision the project definition (UTF-16) stores for its Final Forecast row.
function(final_forecast_precision folder out)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${project}" WORKING_DIRECTORY "${folder}"
                  RESULT_VARIABLE status)
  file(GLOB definitions "${folder}/*.VTProj")
  if(NOT status EQUAL 0 OR NOT definitions)
    message(FATAL_ERROR "the project ${project} has no definition to read")
  endif()
  list(GET definitions 0 definition)
  file(STRINGS "${definition}" text ENCODING UTF-16LE)
  string(REGEX MATCH "<ExtType [^>]*Name=\"Final Forecast\"[^>]*>" row "${text}")
  if(NOT row MATCHES "Precision=\"([0-9]+)\"")
    message(FATAL_ERROR "the project definition has no Final Forecast row with a precision")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

final_forecast_precision("${WORK}/before" before)
if(before EQUAL 3)
  message(FATAL_ERROR "the example project's Final Forecast row has precision 3 before the steps")
endif()
run_steps(row_design)
file(READ "${ARTIFACTS}/row_design.json" dump)
string(JSON modified GET "${dump}" document modified)
if(modified)
  message(FATAL_ERROR "the project is still modified after its save")
endif()
final_forecast_precision("${WORK}/after" after)
if(NOT after EQUAL 3)
  message(FATAL_ERROR "the saved project's Final Forecast row has precision ${after}, not 3")
endif()
message(STATUS "row precision saved")

# The missing-baseline rule the baseline forecasts page chose is in the saved definition, and
# the page shows it when the saved project is opened again.
file(GLOB definitions "${WORK}/after/*.VTProj")
list(GET definitions 0 definition)
file(STRINGS "${definition}" text ENCODING UTF-16LE)
if(NOT text MATCHES "MissingBaselineStat=\"1\"")
  message(FATAL_ERROR "the saved project does not fill missing baselines with the statistical forecast")
endif()
run_steps(row_design_reopen)
file(READ "${ARTIFACTS}/baseline_reopened.json" reopened)
string(REGEX MATCH "\"name\": \"1297\",[^}]*},[^\"]*\"shown\": [a-z]+,[^\"]*\"value\": \"([01])\"" found
             "${reopened}")
if(NOT CMAKE_MATCH_1 STREQUAL "1")
  message(FATAL_ERROR "the reopened baseline page does not check the statistical forecast (1297)")
endif()
string(REGEX MATCH
             "\"class\": \"wxCheckListBox\",[^}]*\"name\": \"1510\",[^}]*},[^\"]*\"shown\": [a-z]+,[^\"]*\"value\": \"([^\"]*)\""
             found "${reopened}")
if(NOT CMAKE_MATCH_1 MATCHES "^\\[x\\] R1 > C1 > P0001")
  message(FATAL_ERROR "the reopened baseline page does not list P0001 under the default source: ${CMAKE_MATCH_1}")
endif()
message(STATUS "missing-baseline rule saved")
