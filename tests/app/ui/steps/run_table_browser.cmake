# The table browser from outside the program: a batch run of the built program makes the
# example project, an SQLite file with a table, a history-layout table and an internal table
# is made beside its input, the desktop program runs table_browser.steps (under the display
# the test command gives), and the dumped browser and design view fit the frame's 1200x800
# with every control inside. The open command is grey until the workbook save, the workbook is
# written and the SQLite copy holds the table; the design view's menu writes its workbook and
# SQLite file where the planner chose. The run must end
# with status 0 and "script done" and write no GTK critical or pixman line. Without a display
# the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_table_browser.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

find_program(sqlite sqlite3 REQUIRED)
execute_process(
  COMMAND "${sqlite}" "${WORK}/input/Browse.db"
          "CREATE TABLE sales (item VARCHAR(20), qty INTEGER);
           INSERT INTO sales VALUES ('P1', 4), ('P22', 5), (NULL, 6);
           CREATE TABLE Hist (ItemId0 VARCHAR(20), Description VARCHAR(40), Hist_Year INTEGER,
                              Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value DOUBLE);
           CREATE TABLE Work_ (a INTEGER);"
  RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the SQLite file of the browser could not be made")
endif()
# The manager offers SQLite files once the settings allow them as input.
set_setting(SQLiteInput 1)

run_steps(table_browser SAVE_BOX_AFTER)

foreach(dump design-view table-browser query-window)
  check_dialog_fits(${dump})
endforeach()
# The list's menus as the log shows them: the open command grey until the workbook was saved.
file(READ "${WORK}/table_browser.log" steps)
string(REGEX MATCHALL "Open Workbook #2312[^\n]*" opens "${steps}")
list(LENGTH opens shown)
list(GET opens 0 first)
list(GET opens -1 last)
if(shown LESS 3 OR NOT first MATCHES "\\(gray\\)$" OR last MATCHES "gray")
  message(FATAL_ERROR "the open command was not grey before the workbook save and enabled after it: ${opens}")
endif()
# The SQLite copy holds the table's three rows.
execute_process(COMMAND "${sqlite}" "${WORK}/out/Copy.db" "SELECT COUNT(*), SUM(qty) FROM sales"
                OUTPUT_VARIABLE copied OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT copied STREQUAL "3|15")
  message(FATAL_ERROR "the browser's SQLite copy holds \"${copied}\", not the three rows of sales")
endif()
string(REGEX MATCHALL "Save as Workbook\\.\\.\\. #2340[^\n]*" designSaves "${steps}")
if(NOT designSaves OR designSaves MATCHES "gray")
  message(FATAL_ERROR "the design view's menu offered no enabled Save as Workbook: ${designSaves}")
endif()
if(NOT EXISTS "${WORK}/out/DesignSales.xlsx")
  message(FATAL_ERROR "the design view's workbook save wrote no out/DesignSales.xlsx")
endif()
execute_process(COMMAND "${sqlite}" "${WORK}/out/Design.db" "SELECT COUNT(*), SUM(qty) FROM sales"
                OUTPUT_VARIABLE designCopied OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT designCopied STREQUAL "3|15")
  message(FATAL_ERROR "the design view's SQLite copy holds \"${designCopied}\", not the three rows of sales")
endif()
file(GLOB_RECURSE books "${WORK}/*sales.xlsx")
if(NOT books)
  message(FATAL_ERROR "the browser's workbook save wrote no sales.xlsx")
endif()
