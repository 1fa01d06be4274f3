# The graph's pointer and menus from outside the program: a batch run of the built program
# makes and forecasts the example project, the desktop program runs graph_interaction.steps
# on it (under the display the test command gives): the graph's menu commands, a rubber-band
# selection and a right drag of a forecast point that the override view shows, and the program
# left from the File tab with the graph windows open. The graph saved as PNG must be a PNG file
# of the graph area's size, and the graph printed one PDF page. The run must end with status 0
# and "script done" and write no GTK critical or pixman line. Without a display the test is
# skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_graph_interaction.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(graph_interaction SAVE_BOX_AFTER)

foreach(picture Opened YearOverYear Saved Printed PrintPreview Dragged DraggedGraph DraggedOverrides Committed)
  if(NOT EXISTS "${ARTIFACTS}/GraphInteraction.${picture}.png")
    message(FATAL_ERROR "the step file saved no GraphInteraction.${picture}.png")
  endif()
endforeach()

# The saved picture: a PNG file whose header gives the size of graph 1's drawing area.
set(png "${WORK}/out/Graph1.png")
if(NOT EXISTS "${png}")
  message(FATAL_ERROR "Save Picture As wrote no ${png}")
endif()
file(READ "${png}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 24 8 chunk)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk STREQUAL "49484452") # "\x89PNG\r\n\x1a\n", "IHDR"
  message(FATAL_ERROR "${png} is no PNG file")
endif()
string(SUBSTRING "${header}" 32 8 width)
string(SUBSTRING "${header}" 40 8 height)
math(EXPR width "0x${width}")
math(EXPR height "0x${height}")
shown_view(graph_interaction 1 graph)
string(JSON w GET "${graph}" graph area w)
string(JSON h GET "${graph}" graph area h)
set(area "${w}x${h}")
if(NOT "${width}x${height}" STREQUAL "${area}" OR width LESS 400 OR height LESS 200)
  message(FATAL_ERROR "${png} is ${width}x${height}, graph 1 draws in ${area}")
endif()

# The printed graph: one page.
set(pdf "${WORK}/out/Graph1.pdf")
if(NOT EXISTS "${pdf}")
  message(FATAL_ERROR "Print wrote no ${pdf}")
endif()
file(STRINGS "${pdf}" pages REGEX "/Type */Page[^s]")
list(LENGTH pages pages)
if(NOT pages EQUAL 1)
  message(FATAL_ERROR "${pdf} holds ${pages} pages, not one")
endif()

# Graph 1's history: shown before the comparisons, hidden from the menu while the comparison
# bar was hidden, and still hidden once the bar has been shown and hidden again.
function(graph1_shows_history dump out)
  shown_view(${dump} 1 view)
  if(view STREQUAL "")
    message(FATAL_ERROR "${dump}.json shows no graph 1")
  endif()
  string(JSON count LENGTH "${view}" graph series)
  set(${out} FALSE PARENT_SCOPE)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON code GET "${view}" graph series ${i} code)
    string(JSON order GET "${view}" graph series ${i} order)
    if(code EQUAL 0 AND order EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
graph1_shows_history(graph_history_shown before)
graph1_shows_history(graph_history_hidden hidden)
graph1_shows_history(graph_after_comparison after)
if(NOT before OR hidden OR after)
  message(FATAL_ERROR "graph 1's history shown: before ${before}, hidden from the menu ${hidden}, "
                      "after the comparison bar was shown and hidden ${after}")
endif()
