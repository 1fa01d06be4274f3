# The windows in Chinese and in Russian from outside: a batch run of the built program makes
# and forecasts the example project once, then the desktop program runs language_windows.steps
# on it in each language, its screenshots under ARTIFACTS/<LANG>. Chinese is chosen by the
# setting (Language=CHS), Russian by the locale alone (ru_RU, no setting): neither run may
# show a box, the Russian title names the Russian edition (string 33112 of its module), and
# every dialog's controls lie inside it, the dialog inside the 1200x800 frame. The modifiers
# workbook exported in each language has the sheet name and the heading of an English export
# ("Untitled", "Modifier"): texts that go into files never change with the language. Without a
# display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_language_windows.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")
set(all_artifacts "${ARTIFACTS}")
# The Super Project button shows only where the setting allows super projects.
set_setting(EnableSuperProj 1)

# language, the setting's value ("" for none), the locale, and the main window's title
set(languages "ChS|CHS|C.UTF-8|Vantrel Zelt" "Rus||ru_RU.UTF-8|Vantrel Zelt Русская редакция")
foreach(entry IN LISTS languages)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 language)
  list(GET fields 1 setting)
  list(GET fields 2 locale)
  list(GET fields 3 title)
  set_setting(Language "${setting}")
  set(ARTIFACTS "${all_artifacts}/${language}")
  file(MAKE_DIRECTORY "${ARTIFACTS}")
  run_steps(language_windows LOCALE "${locale}")
  file(RENAME "${WORK}/language_windows.log" "${WORK}/language_windows.${language}.log")
  file(READ "${WORK}/language_windows.${language}.log" log)
  if(log MATCHES "box: ")
    message(FATAL_ERROR "${language}: the program showed a box:\n${log}")
  endif()
  file(READ "${ARTIFACTS}/Main.json" main)
  string(JSON windows LENGTH "${main}" windows)
  # The frame's title: the project's name, then the program's title.
  set(titles "")
  set(found OFF)
  math(EXPR last "${windows} - 1")
  foreach(i RANGE ${last})
    string(JSON shown GET "${main}" windows ${i} shown)
    string(JSON window_title ERROR_VARIABLE no_title GET "${main}" windows ${i} title)
    if(shown AND NOT no_title)
      list(APPEND titles "${window_title}")
      if(window_title STREQUAL "BatchExample - ${title}")
        set(found ON)
      endif()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${language}: no main window titled \"BatchExample - ${title}\" (${titles})")
  endif()
  file(GLOB dumps RELATIVE "${ARTIFACTS}" "${ARTIFACTS}/Dialog.*.json")
  foreach(dump IN LISTS dumps)
    string(REGEX REPLACE "\\.json$" "" name "${dump}")
    check_dialog_fits("${name}")
  endforeach()
  # The exported workbook, unpacked: its sheet and its heading as in English.
  set(book "${WORK}/out/Modifiers.xlsx")
  if(NOT EXISTS "${book}")
    message(FATAL_ERROR "${language}: the modifiers export wrote no ${book}")
  endif()
  file(REMOVE_RECURSE "${WORK}/book.${language}")
  file(MAKE_DIRECTORY "${WORK}/book.${language}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${book}" WORKING_DIRECTORY "${WORK}/book.${language}"
                  RESULT_VARIABLE unpacked)
  file(READ "${WORK}/book.${language}/xl/workbook.xml" workbook)
  string(REGEX MATCHALL "<sheet [^>]*name=\"[^\"]*\"" sheets "${workbook}")
  if(NOT unpacked EQUAL 0 OR NOT sheets MATCHES "^<sheet [^>]*name=\"Untitled\"$")
    message(FATAL_ERROR "${language}: the modifiers workbook's sheets are not those of English: ${sheets}")
  endif()
  file(GLOB_RECURSE parts "${WORK}/book.${language}/xl/*.xml")
  set(cells "")
  foreach(part IN LISTS parts)
    file(READ "${part}" text)
    string(APPEND cells "${text}")
  endforeach()
  if(NOT cells MATCHES ">Modifier<")
    message(FATAL_ERROR "${language}: the modifiers workbook has no heading \"Modifier\"")
  endif()
  file(RENAME "${book}" "${WORK}/out/Modifiers.${language}.xlsx")
  list(LENGTH dumps dialogs)
  message(STATUS "${language}: the main window \"${title}\" and ${dialogs} dialogs fit")
endforeach()
