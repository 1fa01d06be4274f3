# The About box from outside the program: a batch run of the built program makes and
# forecasts the example project, the desktop program runs about.steps on it (under the display
# the test command gives) with a stand-in mail client on its PATH, which keeps the address it
# is asked to open. The run must end with status 0 and "script done", write no GTK critical
# or pixman line, and the stand-in must have been given the support mail's "mailto:" address.
# Without a display the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -P run_about.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

# The stand-in mail client: writes its one argument to a file and ends.
file(MAKE_DIRECTORY "${WORK}/bin")
file(WRITE "${WORK}/bin/xdg-email" "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"${WORK}/mail.txt\"\n")
file(CHMOD "${WORK}/bin/xdg-email" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
list(APPEND folders "PATH=${WORK}/bin:$ENV{PATH}")

run_steps(about)

# The stand-in runs beside the program: give it a moment to have written its file.
foreach(attempt RANGE 50)
  if(EXISTS "${WORK}/mail.txt")
    break()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
endforeach()
if(NOT EXISTS "${WORK}/mail.txt")
  message(FATAL_ERROR "the support link started no mail client")
endif()
file(READ "${WORK}/mail.txt" mail)
if(NOT mail MATCHES "^mailto:support@vantrel\\.com\\?subject=Vantrel%20Zelt%20v8%2E3[^&]*&body=Operating%20System%3A%20")
  message(FATAL_ERROR "the mail client was asked for ${mail}")
endif()
message(STATUS "the mail client was asked for ${mail}")
