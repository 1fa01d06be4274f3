# Expert Selection with the Shift key from outside the program: a batch run of the built program
# makes and forecasts the example project, and the desktop program runs from a folder of the
# test's own, where a small script stands in for the relaunch utility and records how it was
# started (so no second program window opens). shift_restart.steps holds Shift and sends
# Expert Selection on the saved project: the program must exit, and the utility must have run
# with the program's product type and major version in the program's folder.
# shift_restart_changed.steps checks the save question: Cancel keeps the
# program and the change, Expert Selection without the Shift key works as before, No restarts
# it. shift_restart_missing.steps runs the build's own program, whose folder has no relaunch
# utility: the program says so and keeps running. The runs must end with status 0 and "script done" and write no GTK critical or pixman
# line. Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_shift_restart.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The program's folder of the test: the built program and its language library, linked (or
# copied) beside a relaunch utility that writes its folder and its arguments into a file.
get_filename_component(built "${ZELT}" DIRECTORY)
set(folder "${WORK}/program")
file(MAKE_DIRECTORY "${folder}")
file(GLOB libraries "${built}/*.so")
foreach(file IN LISTS libraries ZELT)
  get_filename_component(name "${file}" NAME)
  file(CREATE_LINK "${file}" "${folder}/${name}" COPY_ON_ERROR)
endforeach()
get_filename_component(program "${ZELT}" NAME)
set(builtZelt "${ZELT}")
set(ZELT "${folder}/${program}")
set(record "${folder}/opener.txt")
file(WRITE "${folder}/VTOpener" "#!/bin/sh\n{ pwd; for a in \"$0\" \"$@\"; do echo \"$a\"; done; } >> \"$(dirname \"$0\")/opener.txt\"\n")
file(CHMOD "${folder}/VTOpener" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Waits a little for the utility, which runs beside the closing program, to have written.
function(opener_runs out)
  foreach(try RANGE 50)
    if(EXISTS "${record}")
      file(STRINGS "${record}" lines)
      list(LENGTH lines count)
      if(count GREATER_EQUAL 4)
        break()
      endif()
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
  endforeach()
  set(lines "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" lines)
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

run_steps(shift_restart)
opener_runs(lines)
# In the program's folder, as the folder's VTOpener, with the product type and a major version
# the utility takes (8 to 14).
function(check_opener_run lines)
  list(LENGTH lines count)
  set(major "")
  if(count EQUAL 4)
    list(GET lines 0 cwd)
    list(GET lines 1 called)
    list(GET lines 2 type)
    list(GET lines 3 major)
  endif()
  if(NOT count EQUAL 4 OR NOT cwd STREQUAL folder OR NOT called STREQUAL "${folder}/VTOpener" OR NOT type STREQUAL "5"
     OR NOT major MATCHES "^[0-9]+$" OR major LESS 8 OR major GREATER 14)
    message(FATAL_ERROR "the relaunch utility ran as \"${lines}\", not in ${folder} with the product type 3 "
                        "and a major version from 8 to 14")
  endif()
endfunction()
check_opener_run("${lines}")

file(REMOVE "${record}")
run_steps(shift_restart_changed)
# The restart after No started the utility once.
opener_runs(lines)
check_opener_run("${lines}")

# Where the program's folder has no relaunch utility (the build's own), the program stays.
if(EXISTS "${built}/VTOpener")
  message(FATAL_ERROR "the build's program folder ${built} holds a VTOpener")
endif()
set(ZELT "${builtZelt}")
run_steps(shift_restart_missing SAVE_BOX_AFTER)
