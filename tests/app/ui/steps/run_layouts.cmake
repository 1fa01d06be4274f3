# The layouts from outside the program: a batch run of the built program makes and forecasts
# the example project, the desktop program runs layouts.steps on it (under the display the
# test command gives), and the dumps are read: the layout chosen again brought the forecast
# report back to the rectangle it had when the layout was made, tiling vertically put the two
# windows side by side inside the window area without overlap, the split gave one window the
# left third, and the layout manager's controls lie inside it at the frame's 1200x800. The run
# must end with status 0 and "script done" and write no GTK critical or pixman line. Without
# a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_layouts.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The quit after the last step answers the save box.
run_steps(layouts SAVE_BOX_AFTER)

view_rect(moved 0 made)
view_rect(reapplied 0 again)
view_rect(reapplied 1 graph)
if(made STREQUAL "" OR NOT again STREQUAL made)
  message(FATAL_ERROR "the layout did not bring the forecast report back to ${made}: ${again}")
endif()
if(graph STREQUAL "")
  message(FATAL_ERROR "the layout did not bring graph 1 back")
endif()

# Tiled vertically: side by side, inside the area, not overlapping.
file(READ "${ARTIFACTS}/tiled-vertically.json" tiled)
string(JSON area_w GET "${tiled}" windowArea w)
string(JSON area_h GET "${tiled}" windowArea h)
view_rect(tiled-vertically 0 report)
view_rect(tiled-vertically 1 chart)
separate_arguments(report)
separate_arguments(chart)
list(GET report 0 rx)
list(GET report 2 rw)
list(GET report 3 rh)
list(GET chart 0 cx)
list(GET chart 2 cw)
list(GET chart 3 ch)
math(EXPR report_right "${rx} + ${rw}")
math(EXPR chart_right "${cx} + ${cw}")
if(report_right GREATER cx AND chart_right GREATER rx)
  message(FATAL_ERROR "tiled vertically, the windows overlap: ${report} and ${chart}")
endif()
if(report_right GREATER area_w OR chart_right GREATER area_w OR rh GREATER area_h OR ch GREATER area_h)
  message(FATAL_ERROR "tiled vertically, a window leaves the area (${area_w}x${area_h}): ${report}, ${chart}")
endif()
if(rh LESS 300 OR ch LESS 300)
  message(FATAL_ERROR "tiled vertically, the windows do not take the area's height: ${report}, ${chart}")
endif()

# Split: one of the three windows takes the left third at the area's full height.
file(READ "${ARTIFACTS}/split.json" split)
set(left_third 0)
foreach(kind 0 1 3)
  view_rect(split ${kind} rect)
  separate_arguments(rect)
  list(GET rect 0 x)
  list(GET rect 2 w)
  list(GET rect 3 h)
  # The third, give or take the snap grid's cell and spacing.
  math(EXPR narrow "${area_w} / 3 - 20")
  math(EXPR wide "${area_w} / 3 + 20")
  math(EXPR tall "${area_h} - 20")
  if(x LESS 10 AND w GREATER_EQUAL ${narrow} AND w LESS_EQUAL ${wide} AND h GREATER ${tall})
    set(left_third 1)
  endif()
endforeach()
if(NOT left_third)
  message(FATAL_ERROR "the split gave no window the left third of the area")
endif()

# Every control of the layout manager lies inside it, and the manager inside the frame's
# 1200x800.
check_dialog_fits(manager)
