# Fails when the program loads GCC's OpenMP runtime ahead of LLVM's: the first one loaded
# serves XGBoost's calls, and the build chose LLVM's (VANTREL_OPENMP_RUNTIME).
#   cmake -DLDD=<ldd> -DFILE=<program> -P openmp_load_order.cmake
cmake_policy(VERSION 3.25)
execute_process(COMMAND "${LDD}" "${FILE}" OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd cannot list the libraries ${FILE} loads")
endif()
string(FIND "${loaded}" "libomp.so" llvm)
string(FIND "${loaded}" "libgomp.so" gnu)
if(llvm EQUAL -1)
  message(FATAL_ERROR "${FILE} does not load LLVM's OpenMP runtime")
endif()
if(NOT gnu EQUAL -1 AND gnu LESS llvm)
  message(FATAL_ERROR "${FILE} loads GCC's OpenMP runtime first, so it serves the booster")
endif()
message(STATUS "${FILE}: LLVM's OpenMP runtime is loaded first")
