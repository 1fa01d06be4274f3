# What the step-file tests share: the test's own folders, the example project made and
# forecast by a batch run of the built program (its path in `project`), and `run_steps`,
# which runs a step file on it in the desktop program, `check_dialog_fits`, which checks that a
# dumped dialog's controls lie inside it, `saved_project_definition`, which unpacks the saved
# project into WORK/saved, `view_grid`, which reads a view's grid from a dump, `shown_view`
# and `view_rect`, a shown view and its rectangle in a dump, `hot_list_entries`, the hot
# list's entries in a dump, and `set_setting`, which sets a key of the program's settings file. Included by the run_*.cmake scripts
# after their display check, with ZELT, STEPS, INPUT, WORK and ARTIFACTS set.
#
# The batch run is made once for all step-file tests: with MAKE_EXAMPLE set, the script makes
# the folders in WORK and runs it there, and nothing else (the set-up test
# step_example_project). Every test then gets a copy of that folder from SETUP_COPY, the
# folder's path in its files renamed as its own WORK (of the same length), so each starts from
# the same untouched project. A test that makes the project from input of its own sets
# OWN_EXAMPLE (and INPUT) and runs the batch run in its WORK. With ITEMS the project holds only
# the first ITEMS rows of INPUT (the smaller example a test takes whose every forecast of the
# whole project is a step of its own, where its checks look at those rows' items alone).

# Every run of the program in the test's own folders.
set(folders "TMPDIR=${WORK}/tmp" "XDG_DOCUMENTS_DIR=${WORK}/docs" "VANTREL_COMMON_DOCS=${WORK}/common")

file(REMOVE_RECURSE "${WORK}")
if(MAKE_EXAMPLE OR OWN_EXAMPLE)
  cmake_policy(VERSION 3.25)
  foreach(folder input out docs common tmp)
    file(MAKE_DIRECTORY "${WORK}/${folder}")
  endforeach()
  if(ITEMS)
    # The heading and the rows of the first items, each line as the input has it.
    file(STRINGS "${INPUT}" lines)
    math(EXPR count "${ITEMS} + 1")
    list(SUBLIST lines 0 ${count} lines)
    list(JOIN lines "\n" text)
    file(WRITE "${WORK}/input/demand.csv" "${text}\n")
  else()
    file(COPY_FILE "${INPUT}" "${WORK}/input/demand.csv")
  endif()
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
else()
  execute_process(COMMAND "${SETUP_COPY}" "${EXAMPLE}" "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the example project made once (${EXAMPLE}) could not be copied:\n${out}")
  endif()
endif()
file(GLOB_RECURSE projects "${WORK}/common/*/BatchExample.VTZip")
if(NOT projects)
  message(FATAL_ERROR "the batch run saved no BatchExample.VTZip under ${WORK}/common")
endif()
if(MAKE_EXAMPLE)
  return()
endif()
file(MAKE_DIRECTORY "${ARTIFACTS}")
list(GET projects 0 project)

# The settings file of the product folder the project lies in, and `set_setting`, which sets
# one of its keys. The runs ask no update server unless a test turns the automatic check back
# on: the batch run wrote a full settings file, so a desktop run would otherwise check at once.
get_filename_component(projects "${project}" DIRECTORY)
get_filename_component(productFolder "${projects}" DIRECTORY)
set(settings "${productFolder}/VantrelZelt.INI")
find_program(python python3 REQUIRED)
function(set_setting key value)
  execute_process(COMMAND "${python}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/set_ini_key.py" "${settings}" Vsn "${key}" "${value}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the settings file could not be changed")
  endif()
endfunction()
set_setting(AutoCheckUpdates 0)

# Runs the step file on the project; fails unless it ran to its end, cleanly. With
# SAVE_BOX_AFTER the save box that a quit after the last step answers may follow its end;
# LOCALE names the user's locale (LANG and LC_ALL), C.UTF-8 without it.
function(run_steps name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "SAVE_BOX_AFTER" "LOCALE" "")
  if(NOT ARG_LOCALE)
    set(ARG_LOCALE "C.UTF-8")
  endif()
  set(ending "\nscript done\n$")
  if(ARG_SAVE_BOX_AFTER)
    set(ending "\nscript done\n(box: Save changes to [^\n]*\n)?$")
  endif()
  set(log "${WORK}/${name}.log")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "LC_ALL=${ARG_LOCALE}" "LANG=${ARG_LOCALE}" GTK_THEME=Adwaita GDK_BACKEND=x11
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
  if(NOT status EQUAL 0 OR NOT steps MATCHES "${ending}")
    message(FATAL_ERROR "${name}.steps ended with ${status}:\n${steps}\n${out}")
  endif()
  if(out MATCHES "Gtk-CRITICAL|pixman")
    message(FATAL_ERROR "${name}.steps: the window wrote toolkit errors:\n${out}")
  endif()
  message(STATUS "${name}.steps:\n${steps}")
endfunction()

# The grid of the view kind in a dump, as JSON.
function(view_grid dump kind out)
  file(READ "${ARTIFACTS}/${dump}" json)
  string(JSON views LENGTH "${json}" views)
  math(EXPR last "${views} - 1")
  foreach(i RANGE ${last})
    string(JSON shown GET "${json}" views ${i} kind)
    if(shown EQUAL ${kind})
      string(JSON grid GET "${json}" views ${i} grid)
      set(${out} "${grid}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${dump} has no view of kind ${kind}")
endfunction()

# Every shown control of the dialog a dump was taken in lies inside it, and the dialog inside the
# frame's 1200x800 (the rectangles of the dump's "dialog": the dialog's on the screen, its
# controls' in it).
function(check_dialog_fits name)
  file(READ "${ARTIFACTS}/${name}.json" dump)
  string(JSON width GET "${dump}" dialog rect w)
  string(JSON height GET "${dump}" dialog rect h)
  if(width GREATER 1200 OR height GREATER 800)
    message(FATAL_ERROR "${name}: the dialog (${width}x${height}) is larger than the frame")
  endif()
  string(JSON count LENGTH "${dump}" dialog children)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    # A hidden control shows nothing that could be cut off.
    string(JSON shown GET "${dump}" dialog children ${i} shown)
    if(NOT shown)
      continue()
    endif()
    string(JSON control GET "${dump}" dialog children ${i} name)
    string(JSON x GET "${dump}" dialog children ${i} rect x)
    string(JSON y GET "${dump}" dialog children ${i} rect y)
    string(JSON w GET "${dump}" dialog children ${i} rect w)
    string(JSON h GET "${dump}" dialog children ${i} rect h)
    math(EXPR right "${x} + ${w}")
    math(EXPR bottom "${y} + ${h}")
    if(x LESS 0 OR y LESS 0 OR right GREATER width OR bottom GREATER height)
      message(FATAL_ERROR "${name}: control ${control} (${x},${y} ${w}x${h}) leaves the dialog (${width}x${height})")
    endif()
  endforeach()
endfunction()

# Unpacks the project the steps saved into WORK/saved and gives the path of its definition file.
function(saved_project_definition out)
  file(MAKE_DIRECTORY "${WORK}/saved")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${project}" WORKING_DIRECTORY "${WORK}/saved"
                  RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "the saved project ${project} could not be unpacked")
  endif()
  file(GLOB definitions "${WORK}/saved/*.VTProj")
  if(NOT definitions)
    message(FATAL_ERROR "the saved project ${project} holds no definition file")
  endif()
  set(${out} "${definitions}" PARENT_SCOPE)
endfunction()

# The shown view of the kind in a dump, as its JSON object; "" when it is not shown.
function(shown_view name kind out)
  file(READ "${ARTIFACTS}/${name}.json" dump)
  string(JSON count LENGTH "${dump}" views)
  math(EXPR last "${count} - 1")
  set(${out} "" PARENT_SCOPE)
  foreach(i RANGE ${last})
    string(JSON shown_kind GET "${dump}" views ${i} kind)
    string(JSON shown GET "${dump}" views ${i} shown)
    if(shown_kind EQUAL ${kind} AND shown)
      string(JSON view GET "${dump}" views ${i})
      set(${out} "${view}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The rectangle of the shown view of the kind in a dump: "x y w h"; "" when it is not shown.
function(view_rect name kind out)
  shown_view("${name}" ${kind} view)
  set(${out} "" PARENT_SCOPE)
  if(view STREQUAL "")
    return()
  endif()
  string(JSON x GET "${view}" rect x)
  string(JSON y GET "${view}" rect y)
  string(JSON w GET "${view}" rect w)
  string(JSON h GET "${view}" rect h)
  set(${out} "${x} ${y} ${w} ${h}" PARENT_SCOPE)
endfunction()

# The entries of the hot list in a dump, one a line.
function(hot_list_entries dump out)
  file(READ "${ARTIFACTS}/${dump}" json)
  # The dump writes a window's keys in name order: its rectangle and shown flag come between.
  string(REGEX MATCH "\"name\": \"1474\",[^}]*},[^\"]*\"shown\": [a-z]+,[^\"]*\"value\": \"([^\"]*)\"" found
               "${json}")
  if(NOT found)
    message(FATAL_ERROR "${dump} holds no hot list (control 1474)")
  endif()
  string(REPLACE "\\n" ";" entries "${CMAKE_MATCH_1}")
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()
