# Check for Updates from outside the program: a batch run of the built program makes the
# example project, then the desktop program runs one step file per server address written to
# its settings (UpdateServerUrl): an http:// address (refused, nothing sent), and a private
# HTTPS server this script starts on 127.0.0.1 with a certificate made for the test, which the
# settings trust (UpdateServerCaFile): a newer build, then only an older one; then the
# automatic check a project posts on opening, against the newer build, the older one and a
# closed port on 127.0.0.1, where Check for Updates follows it (unreachable). Each run must end
# with status 0 and "script done" and write no GTK critical or pixman line. Without a display,
# openssl or python3 the test is skipped, saying so.
#   cmake -DZELT=<VantrelZelt> -DSTEPS=<folder of the step files> -DINPUT=<demand.csv>
#         -DWORK=<scratch folder> -DARTIFACTS=<screenshot folder> -DSERVER=<https_test_server.py>
#         -P run_update_check.cmake
cmake_policy(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("SKIPPED: no display: DISPLAY is not set, and the step files drive the desktop window")
  return()
endif()
find_program(openssl openssl)
find_program(python python3)
if(NOT openssl OR NOT python)
  message("SKIPPED: no openssl or python3 to run the test's HTTPS server")
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/step_example_project.cmake")

set_setting(UpdateServerUrl "http://127.0.0.1:1/check")
run_steps(update_refused)

execute_process(COMMAND "${openssl}" req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1
                        -addext subjectAltName=IP:127.0.0.1 -keyout "${WORK}/key.pem" -out "${WORK}/cert.pem"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message("SKIPPED: openssl made no certificate for the test's HTTPS server")
  return()
endif()
execute_process(COMMAND sh -c "\"$0\" \"$1\" \"$2\" \"$3\" \"$4\" >/dev/null 2>&1 & echo $! > \"$5\""
                        "${python}" "${SERVER}" "${WORK}/cert.pem" "${WORK}/key.pem" "${WORK}/port" "${WORK}/server.pid")
foreach(attempt RANGE 100)
  if(EXISTS "${WORK}/port")
    break()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
endforeach()
file(READ "${WORK}/server.pid" server)
string(STRIP "${server}" server)
if(NOT EXISTS "${WORK}/port")
  execute_process(COMMAND kill "${server}")
  message("SKIPPED: the test's HTTPS server did not start")
  return()
endif()
file(READ "${WORK}/port" port)
set_setting(UpdateServerCaFile "${WORK}/cert.pem")
set_setting(UpdateServerUrl "https://127.0.0.1:${port}/reply")
run_steps(update_newer)
# "Remind Me Later" moved the automatic check's schedule, and the exit kept it.
execute_process(COMMAND "${python}" -c "import sys; print(open(sys.argv[1], 'rb').read().decode('utf-16'))" "${settings}"
                OUTPUT_VARIABLE written)
if(NOT written MATCHES "AutoCheckLast=[1-9]")
  execute_process(COMMAND kill "${server}")
  message(FATAL_ERROR "Remind Me Later left the automatic check's day in the settings unchanged")
endif()
set_setting(UpdateServerUrl "https://127.0.0.1:${port}/current")
run_steps(update_current)

# The automatic check the opened project posts, first due (never checked): against the newer
# build it asks at once, and Remind Me Later for its 14 days makes today the last check day;
# against the current one it says nothing and makes today the last check day; a check that
# gets no answer says nothing and leaves the day as it was (never checked, so still due), and
# so does the planner's Check for Updates after it, which says the server cannot be reached.
string(TIMESTAMP now "%s" UTC)
math(EXPR today "${now} / 86400")
math(EXPR tomorrow "${today} + 1") # the runs may cross midnight
function(expect_check_last days why)
  execute_process(COMMAND "${python}" -c "import sys; print(open(sys.argv[1], 'rb').read().decode('utf-16'))" "${settings}"
                  OUTPUT_VARIABLE written)
  if(NOT written MATCHES "AutoCheckLast=(${days})\r?\n")
    execute_process(COMMAND kill "${server}")
    message(FATAL_ERROR "${why}")
  endif()
endfunction()
set_setting(AutoCheckUpdates 1)
set_setting(AutoCheckDays 14)
set_setting(AutoCheckLast 0)
set_setting(UpdateServerUrl "https://127.0.0.1:${port}/reply")
run_steps(update_automatic_newer)
expect_check_last("${today}|${tomorrow}" "Remind Me Later after the automatic check did not make today its last day")
set_setting(AutoCheckLast 0)
set_setting(UpdateServerUrl "https://127.0.0.1:${port}/current")
run_steps(update_automatic_current)
expect_check_last("${today}|${tomorrow}" "the automatic check against a current build did not make today its last day")
set_setting(AutoCheckLast 0)
set_setting(UpdateServerUrl "https://127.0.0.1:1/check")
run_steps(update_automatic_unreachable)
expect_check_last(0 "the automatic check that got no answer, or Check for Updates after it, moved its day")
execute_process(COMMAND kill "${server}")
