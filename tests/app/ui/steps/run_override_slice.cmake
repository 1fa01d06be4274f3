# The override slice from outside the program: a batch run of the built program makes the
# example project, the desktop program runs override_slice_commit.steps on it (under the
# display the test command gives), then override_slice_reopen.steps on the saved project, and
# the override typed in the first run is read back from the second run's dump. Each run must
# end with status 0 and "script done" and write no GTK critical or pixman line. Without a
# display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_override_slice.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
foreach(folder input out docs common tmp)
  file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()
file(MAKE_DIRECTORY "${ARTIFACTS}")
file(COPY_FILE "${INPUT}" "${WORK}/input/demand.csv")

# Every run of the program in the test's own folders.
set(folders "TMPDIR=${WORK}/tmp" "XDG_DOCUMENTS_DIR=${WORK}/docs" "VANTREL_COMMON_DOCS=${WORK}/common")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8
          ASAN_OPTIONS=detect_leaks=0 ${folders} "${ZELT}" BatchExample /NEWPROJ /INPUTDS=demand.csv
          "/INPUTDIR=${WORK}/input" "/OUTPUTDIR=${WORK}/out" /B
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the batch run that makes the example project ended with ${status}:\n${out}")
endif()
file(GLOB_RECURSE projects "${WORK}/common/*/BatchExample.VTZip")
if(NOT projects)
  message(FATAL_ERROR "the batch run saved no BatchExample.VTZip under ${WORK}/common")
endif()
list(GET projects 0 project)

# Runs the step file on the project; fails unless it ran to its end, cleanly.
function(run_steps name)
  set(log "${WORK}/${name}.log")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 LANG=C.UTF-8 GTK_THEME=Adwaita GDK_BACKEND=x11
            NO_AT_BRIDGE=1 ASAN_OPTIONS=detect_leaks=0 ${folders} "VANTREL_UI_SCRIPT=${STEPS}/${name}.steps"
            "VANTREL_UI_LOG=${log}" "VANTREL_UI_ARTIFACTS=${ARTIFACTS}" "${ZELT}" "${project}"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    TIMEOUT 600)
  set(steps "")
  if(EXISTS "${log}")
    file(READ "${log}" steps)
  endif()
  if(NOT status EQUAL 0 OR NOT steps MATCHES "\nscript done\n$")
    message(FATAL_ERROR "${name}.steps ended with ${status}:\n${steps}\n${out}")
  endif()
  if(out MATCHES "Gtk-CRITICAL|pixman")
    message(FATAL_ERROR "${name}.steps: the window wrote toolkit errors:\n${out}")
  endif()
  message(STATUS "${name}.steps:\n${steps}")
endfunction()

run_steps(override_slice_commit)
file(READ "${ARTIFACTS}/committed.json" committed)
# Commit was pressed where a planner can click it in the frame at its default size.
string(JSON frame GET "${committed}" windows 0 rect)
string(JSON width GET "${frame}" w)
string(JSON height GET "${frame}" h)
if(NOT width EQUAL 1200 OR NOT height EQUAL 800)
  message(FATAL_ERROR "the frame that committed is ${width}x${height}, not its default 1200x800")
endif()
# The changelog of the committed cell lists the commit: 777, the planner's own change.
string(JSON views LENGTH "${committed}" views)
math(EXPR last "${views} - 1")
set(changelog "")
foreach(i RANGE ${last})
  string(JSON kind GET "${committed}" views ${i} kind)
  if(kind EQUAL 3)
    string(JSON changelog GET "${committed}" views ${i} grids 1463)
  endif()
endforeach()
if(changelog STREQUAL "")
  message(FATAL_ERROR "the committed project's dump has no changelog grid 1463")
endif()
string(JSON changes GET "${changelog}" rows)
if(changes LESS 1)
  message(FATAL_ERROR "the changelog lists no change after the commit")
endif()
string(JSON value GET "${changelog}" cells 0 1)
if(NOT value STREQUAL "777")
  message(FATAL_ERROR "the changelog's newest change is \"${value}\", not 777")
endif()
string(JSON modified GET "${committed}" document modified)
if(modified)
  message(FATAL_ERROR "the project is still modified after its save")
endif()

run_steps(override_slice_reopen)

# The reopened override grid (control 1460): the override row's first 2025 cell.
file(READ "${ARTIFACTS}/reopened.json" reopened)
string(JSON views LENGTH "${reopened}" views)
set(grid "")
math(EXPR last "${views} - 1")
foreach(i RANGE ${last})
  string(JSON kind GET "${reopened}" views ${i} kind)
  if(kind EQUAL 3)
    string(JSON grid GET "${reopened}" views ${i} grids 1460)
  endif()
endforeach()
if(grid STREQUAL "")
  message(FATAL_ERROR "the reopened project's dump has no override grid 1460")
endif()
function(index_of json member pattern out)
  string(JSON count LENGTH "${json}" ${member})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON text GET "${json}" ${member} ${i})
    if(text MATCHES "${pattern}")
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no entry of ${member} matches ${pattern}")
endfunction()
index_of("${grid}" rowHeaders "^Override$" row)
index_of("${grid}" colHeaders "^2025-" column)
string(JSON value GET "${grid}" cells ${row} ${column})
if(NOT value STREQUAL "777")
  message(FATAL_ERROR "the reopened override row's first 2025 cell shows \"${value}\", not 777")
endif()
message(STATUS "the override typed, committed and saved comes back: ${value}")
