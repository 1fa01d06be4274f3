# The navigator's item menu and the hot list from outside the program: a batch run of the
# built program makes and forecasts the example project, the desktop program runs
# item_menu.steps on it (under the display the test command gives), and the hot list's
# entries (control 1474) are read from the dumps: the 25 products of R1 > C1 after the
# children entry, still 25 after they were added again and the duplicates removed, and the
# numeric output of the hot list writes exactly those 25. The run
# must end with status 0 and "script done" and write no GTK critical or pixman line.
# Without a display the test is skipped.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_item_menu.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(item_menu SAVE_BOX_AFTER)

file(READ "${WORK}/item_menu.log" steps)
if(NOT steps MATCHES "Add to Hot List >")
  message(FATAL_ERROR "the right click on R1 > C1 showed no item menu:\n${steps}")
endif()

foreach(dump children.json deduplicated.json)
  hot_list_entries(${dump} entries)
  list(LENGTH entries count)
  if(NOT count EQUAL 25)
    message(FATAL_ERROR "${dump}: the hot list holds ${count} entries, not C1's 25 products: ${entries}")
  endif()
  list(REMOVE_DUPLICATES entries)
  list(LENGTH entries distinct)
  if(NOT distinct EQUAL 25)
    message(FATAL_ERROR "${dump}: the hot list lists an item twice: ${entries}")
  endif()
  message(STATUS "${dump}: ${count} entries")
endforeach()

hot_list_entries(this_item.json entries)
if(NOT entries STREQUAL "R1 > C1 > P0003;R1 > C1 > P0003")
  message(FATAL_ERROR "this item, chosen twice, listed: ${entries}")
endif()
hot_list_entries(level.json entries)
list(LENGTH entries count)
if(count LESS 2)
  message(FATAL_ERROR "this level added ${count} entries: ${entries}")
endif()
set(sorted ${entries})
list(SORT sorted)
if(NOT sorted STREQUAL entries)
  message(FATAL_ERROR "sorting by name left them unsorted: ${entries}")
endif()
hot_list_entries(not_adjusted.json entries)
list(LENGTH entries count)
if(count LESS 1)
  message(FATAL_ERROR "not adjusted added nothing")
endif()
hot_list_entries(baseline.json entries)
if(NOT entries STREQUAL "")
  message(FATAL_ERROR "the cancelled baseline chooser added: ${entries}")
endif()
hot_list_entries(ribbon.json entries)
if(NOT entries MATCHES "P0001")
  message(FATAL_ERROR "the numeric output's items did not reach the hot list: ${entries}")
endif()

# The numeric output of the hot list (2249) into the chosen file: one row per hot-list item,
# exactly the 25 products the list held (deduplicated.json), in its order.
set(exported "${WORK}/out/HotList.csv")
if(NOT EXISTS "${exported}")
  message(FATAL_ERROR "the hot list's numeric output wrote no ${exported}")
endif()
file(STRINGS "${exported}" rows)
list(POP_FRONT rows)
set(written "")
foreach(row IN LISTS rows)
  if(row MATCHES "^([^,]+),([^,]+),([^,]+),")
    list(APPEND written "${CMAKE_MATCH_1} > ${CMAKE_MATCH_2} > ${CMAKE_MATCH_3}")
  endif()
endforeach()
hot_list_entries(deduplicated.json entries)
if(NOT written STREQUAL entries)
  message(FATAL_ERROR "the hot list's numeric output lists ${written}, not the hot list's ${entries}")
endif()
