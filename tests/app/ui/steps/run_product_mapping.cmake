# The product-mapping window from outside the program: a batch run of the built program makes
# and forecasts the example project, the desktop program runs product_mapping.steps on it
# (under the display the test command gives), the window's controls lie inside it at the
# frame's 1200x800, the item report open beside it shows P0003's mapped history once committed,
# and the saved project's database holds the mapping of P0004 onto P0003 that Commit wrote.
# The run must end with status 0 and "script done" and write no GTK critical or pixman line. Without a display the test is skipped, saying so.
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

# The item report's "Mapped History" cell on the row of the product.
function(mapped_history_cell dump product out)
  view_grid(${dump} 9 grid)
  string(JSON rows LENGTH "${grid}" cells)
  string(JSON columns LENGTH "${grid}" cells 0)
  math(EXPR lastRow "${rows} - 1")
  math(EXPR lastColumn "${columns} - 1")
  set(column -1)
  foreach(c RANGE ${lastColumn})
    string(JSON heading GET "${grid}" cells 0 ${c})
    if(heading STREQUAL "Mapped History")
      set(column ${c})
    endif()
  endforeach()
  if(column LESS 0)
    message(FATAL_ERROR "${dump}: the item report has no Mapped History column")
  endif()
  foreach(r RANGE 1 ${lastRow})
    string(JSON name GET "${grid}" cells ${r} 2)
    if(name STREQUAL product)
      string(JSON cell GET "${grid}" cells ${r} ${column})
      set(${out} "${cell}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${dump}: the item report lists no ${product}")
endfunction()
mapped_history_cell(item-report-before.json P0003 before)
mapped_history_cell(item-report-after.json P0003 after)
if(NOT before STREQUAL "No" OR NOT after STREQUAL "Yes")
  message(FATAL_ERROR "the item report shows P0003's mapped history as \"${before}\" before the commit and "
                      "\"${after}\" after it; it should go from \"No\" to \"Yes\"")
endif()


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
