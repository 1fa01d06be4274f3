# The product-mapping window from outside the program: a batch run of the built program makes
# and forecasts the example project, the desktop program runs product_mapping.steps on it
# (under the display the test command gives), the window's controls lie inside it at the
# frame's 1200x800, and the saved project's database holds the mapping of P0004 onto P0003
# that Commit wrote. The run must end with status 0 and "script done" and write no GTK critical or
# pixman line. Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_product_mapping.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(product_mapping SAVE_BOX_AFTER)
check_dialog_fits(product-mapping)

# The saved project's database holds the one mapping Commit wrote (the refused allocation
# wrote none), with its one source.
saved_project_definition(definitions)
file(GLOB databases "${WORK}/saved/*.db")
find_program(SQLITE sqlite3)
if(NOT databases)
  message(FATAL_ERROR "the saved project holds no project database")
endif()
if(NOT SQLITE)
  message(STATUS "sqlite3 is not installed: the stored mapping is not read back")
  return()
endif()
foreach(table ZELT_Supersession ZELT_Supersession_Source)
  execute_process(COMMAND "${SQLITE}" "${databases}" "SELECT COUNT(*) FROM ${table}" OUTPUT_VARIABLE rows
                  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT rows STREQUAL "1")
    message(FATAL_ERROR "${table} holds ${rows} rows (status ${status}); the commit should have written one")
  endif()
endforeach()
