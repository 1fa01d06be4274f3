# The graph's pointer and menus from outside the program: a batch run of the built program
# makes and forecasts the example project, the desktop program runs graph_interaction.steps
# on it (under the display the test command gives): the graph's menu commands, a rubber-band
# selection and a right drag of a forecast point that the override view shows. The run must
# end with status 0 and "script done" and write no GTK critical or pixman line. Without a
# display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_graph_interaction.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

run_steps(graph_interaction SAVE_BOX_AFTER)

foreach(picture Opened YearOverYear Dragged DraggedGraph DraggedOverrides Committed)
  if(NOT EXISTS "${ARTIFACTS}/GraphInteraction.${picture}.png")
    message(FATAL_ERROR "the step file saved no GraphInteraction.${picture}.png")
  endif()
endforeach()
