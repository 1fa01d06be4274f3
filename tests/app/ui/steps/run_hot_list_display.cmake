# The hot list as a whole from outside the program: a batch run of the built program makes and
# forecasts the example project, the desktop program runs hot_list_display.steps on it (under
# the display the test command gives), and the dumps and the saved project are read: graph
# window 2 showed the hot list's two items, the helper "_HotList" made from the hot list's total
# is in the saved project, the search found P0003 by its description, found nothing by a
# description once that switch was off (the status bar said so) and found P0004 by it once the
# switch was on again; the create-helper dialog's controls lie inside it at the frame's 1200x800.
# The run must end with status 0 and "script done" and write no GTK critical or pixman line.
# Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_hot_list_display.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(hot_list_display SAVE_BOX_AFTER)

check_dialog_fits(helper-open)

file(READ "${ARTIFACTS}/in-graph.json" graph)
if(NOT graph MATCHES "P0001" OR NOT graph MATCHES "P0002")
  message(FATAL_ERROR "graph window 2 does not show the hot list's items P0001 and P0002")
endif()

# The active item of each search's dump, and why the search failed when it is another.
foreach(search "found;P0003;the search did not find P0003 by its description"
               "not-found;P0001;with the description switch off the search still found a description"
               "found-again;P0004;with the description switch on again the search did not find P0004")
  list(GET search 0 dumpName)
  list(GET search 1 product)
  list(GET search 2 failure)
  file(READ "${ARTIFACTS}/${dumpName}.json" dump)
  string(JSON active GET "${dump}" document activeItem)
  if(NOT active STREQUAL "R1 > C1 > ${product}")
    message(FATAL_ERROR "${failure}: the active item is ${active}")
  endif()
endforeach()
file(READ "${ARTIFACTS}/not-found.json" notFoundDump)
if(NOT notFoundDump MATCHES "Not found")
  message(FATAL_ERROR "the status bar did not say that nothing was found")
endif()

saved_project_definition(definitions)
set(helper_saved FALSE)
file(GLOB saved_files "${WORK}/saved/*")
foreach(saved ${saved_files})
  file(STRINGS "${saved}" lines REGEX "_[Hh][Oo][Tt][Ll][Ii][Ss][Tt]")
  if(lines)
    set(helper_saved TRUE)
  endif()
endforeach()
if(NOT helper_saved)
  message(FATAL_ERROR "the saved project holds no helper _HotList")
endif()
