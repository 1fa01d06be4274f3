# The output design sheets and the ERP output settings from outside the program: a batch run
# of the built program makes and forecasts the example project, the desktop program runs
# output_design.steps on it (under the display the test command gives), and the saved project
# is read: the item report's section and the ERP settings are as before (their windows closed
# with Cancel) and the numeric output's section holds the row totals its sheet's OK applied;
# the settings file holds the Pareto list its Set as Default made a default.
# The dumped sheets, the ERP window and the query designer fit the frame's 1200x800 with every control inside.
# The run must end with status 0 and "script done" and write no GTK critical or pixman line.
# Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_output_design.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The sections as the batch run saved them.
file(MAKE_DIRECTORY "${WORK}/before")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${project}" WORKING_DIRECTORY "${WORK}/before"
                RESULT_VARIABLE unpacked)
file(GLOB before_definitions "${WORK}/before/*.VTProj")
if(NOT unpacked EQUAL 0 OR NOT before_definitions)
  message(FATAL_ERROR "the example project ${project} could not be unpacked")
endif()
# The definition file is one UTF-16 line, which file(STRINGS) reads by its mark; the first
# element of each name is the project's own section.
function(section_of definitions pattern out)
  file(STRINGS "${definitions}" lines REGEX "${pattern}")
  string(REGEX MATCH "${pattern}" element "${lines}")
  set(${out} "${element}" PARENT_SCOPE)
endfunction()
section_of("${before_definitions}" "<ItemReport [^>]*>" item_before)
section_of("${before_definitions}" "<Epicor[^>]*>" erp_before)
section_of("${before_definitions}" "<NumericOutput [^>]*>" numeric_before)
if(NOT item_before)
  message(FATAL_ERROR "the example project holds no ItemReport section")
endif()
if(numeric_before MATCHES "InclItemTotal=\"1\"")
  message(FATAL_ERROR "the example project's numeric output has row totals already")
endif()

run_steps(output_design SAVE_BOX_AFTER)

foreach(dump item-layout item-series item-statistics numeric-layout numeric-series numeric-statistics
             numeric-format erp-output query-design)
  check_dialog_fits(${dump})
endforeach()

saved_project_definition(definitions)
section_of("${definitions}" "<ItemReport [^>]*>" item_after)
section_of("${definitions}" "<Epicor[^>]*>" erp_after)
section_of("${definitions}" "<NumericOutput [^>]*>" numeric_after)
if(NOT item_after STREQUAL item_before)
  message(FATAL_ERROR "the item report's section changed although its sheet was cancelled:\n${item_before}\n${item_after}")
endif()
if(NOT erp_after STREQUAL erp_before)
  message(FATAL_ERROR "the ERP output settings changed although their window was cancelled")
endif()
if(NOT numeric_after MATCHES "InclItemTotal=\"1\"")
  message(FATAL_ERROR "the saved numeric output section holds no InclItemTotal=\"1\" after the sheet's OK")
endif()

# Set as Default of the numeric output's layout page: the program's settings file holds the
# Pareto list switched on (width 10) as the default of new projects.
execute_process(COMMAND "${python}" -c
                        "import sys; print(open(sys.argv[1], 'rb').read().decode('utf-16'), end='')"
                        "${settings}"
                OUTPUT_VARIABLE settings_text RESULT_VARIABLE read_status)
string(REGEX MATCH "\\[NumericOutput\\][^[]*" numeric_defaults "${settings_text}")
if(NOT read_status EQUAL 0 OR NOT numeric_defaults MATCHES "\nParetoList=10\r?\n")
  message(FATAL_ERROR "the settings file's numeric output defaults hold no ParetoList=10 after Set as Default:\n${numeric_defaults}")
endif()
