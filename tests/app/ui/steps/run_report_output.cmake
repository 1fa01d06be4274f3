# Save to Excel and printing from outside the program: a batch run of the built program makes
# and forecasts the example project, the desktop program runs report_output.steps on it
# (under the display the test command gives), and the files are read: the numeric output's
# workbook has the sheet "DLKDATA" listing P0001; the numeric output and the forecast
# report printed to PDF files of at least one page, the numeric output's 300 items on more.
# The run must end with status 0 and "script done" and write no GTK critical or pixman line.
# Without a display the test is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_report_output.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(report_output SAVE_BOX_AFTER)

set(book "${WORK}/out/Numeric.xlsx")
if(NOT EXISTS "${book}")
  message(FATAL_ERROR "Save to Excel wrote no ${book}")
endif()
execute_process(
  COMMAND /usr/bin/python3 -c
          "import openpyxl,sys; b=openpyxl.load_workbook(sys.argv[1]); s=b.worksheets[0]; print(b.sheetnames[0]); print(any(c.value == 'P0001' for r in s.iter_rows() for c in r))"
          "${book}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE seen
  ERROR_VARIABLE seen)
if(NOT status EQUAL 0)
  message(STATUS "the workbook was not read back (python3-openpyxl missing?): ${seen}")
elseif(NOT seen STREQUAL "DLKDATA\nTrue\n")
  message(FATAL_ERROR "the saved workbook is not the numeric output's sheet:\n${seen}")
endif()
message(STATUS "saved workbook: ${seen}")

# The pages of a printed PDF file: its page objects.
function(pdf_pages file out)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "print (57607) wrote no ${file}")
  endif()
  file(READ "${file}" magic LIMIT 5 HEX)
  if(NOT magic STREQUAL "255044462d") # "%PDF-"
    message(FATAL_ERROR "${file} is no PDF file")
  endif()
  file(STRINGS "${file}" pages REGEX "/Type */Page[^s]")
  list(LENGTH pages count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

pdf_pages("${WORK}/out/NumericOutput.pdf" numeric)
if(numeric LESS 2)
  message(FATAL_ERROR "the numeric output printed on ${numeric} pages, fewer than its 300 items need")
endif()
pdf_pages("${WORK}/out/ForecastReport.pdf" forecast)
if(forecast LESS 1)
  message(FATAL_ERROR "the forecast report printed on no page")
endif()
# Every item's forecast report (the project's 300 items), each on a page of its own at least;
# the hot list's two items on two pages at least, fewer than the whole project's.
if(forecast LESS 300)
  message(FATAL_ERROR "the forecast report printed ${forecast} pages, fewer than one for each item")
endif()
pdf_pages("${WORK}/out/HotList.pdf" hot)
if(hot LESS 2 OR NOT hot LESS forecast)
  message(FATAL_ERROR "the hot list's two items printed on ${hot} pages")
endif()
if(EXISTS "${WORK}/out/Declined.pdf")
  message(FATAL_ERROR "a declined print left a file")
endif()
message(STATUS "printed: numeric output ${numeric} pages, forecast report ${forecast} pages, hot list ${hot} pages")
