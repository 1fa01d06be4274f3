# Fails unless the program loads the library FIRST, ahead of AFTER where it loads that too: of
# two libraries that define the same functions, the one loaded first serves every call to them.
#   cmake -DLDD=<ldd> -DFILE=<program> -DFIRST=<file name> -DAFTER=<file name> -P load_order.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND "${LDD}" "${FILE}" OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd cannot list the libraries ${FILE} loads")
endif()
string(FIND "${loaded}" "${FIRST}" first)
string(FIND "${loaded}" "${AFTER}" after)
if(first EQUAL -1)
  message(FATAL_ERROR "${FILE} does not load ${FIRST}")
endif()
if(NOT after EQUAL -1 AND after LESS first)
  message(FATAL_ERROR "${FILE} loads ${AFTER} ahead of ${FIRST}, so it serves the calls")
endif()
message(STATUS "${FILE}: ${FIRST} is loaded ahead of ${AFTER}")
