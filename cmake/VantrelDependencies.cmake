# Libraries from Debian's packages (scripts/install-deps.sh installs them).

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
# unixODBC: the driver manager and the installer library (odbcinst.ini, user data sources).
pkg_check_modules(UNIXODBC REQUIRED IMPORTED_TARGET odbc odbcinst)
# OLE compound files (the container of old .xls workbooks).
pkg_check_modules(GSF REQUIRED IMPORTED_TARGET libgsf-1)
# Cairo, Pango and fontconfig: pictures drawn without a display (the report workbooks' graph
# pictures).
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo fontconfig)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)

# Debian's XGBoost CMake configuration also wants the command-line program, so the
# library and header are looked up directly.
find_library(XGBOOST_LIBRARY NAMES xgboost REQUIRED)
find_path(XGBOOST_INCLUDE_DIR NAMES xgboost/c_api.h REQUIRED)
add_library(Vantrel::xgboost UNKNOWN IMPORTED)
set_target_properties(Vantrel::xgboost PROPERTIES
  IMPORTED_LOCATION "${XGBOOST_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${XGBOOST_INCLUDE_DIR}")

# The OpenMP runtime the booster's parallel regions run on. Debian's XGBoost is built against
# GCC's libgomp; LLVM's libomp serves the same GOMP entry points and wakes its idle threads
# less (about 6 % less CPU and 14 % less wall time in expert selection, forecasts identical).
# Linked as a direct dependency of every program and of libVantrel.so, it comes before
# libgomp (a dependency of XGBoost's) in the dynamic linker's lookup order, so it serves the
# calls; --no-as-needed keeps it although our code calls none of its functions itself.
set(VANTREL_OPENMP_RUNTIME "llvm" CACHE STRING "OpenMP runtime under XGBoost: llvm (libomp) or gnu (libgomp)")
set_property(CACHE VANTREL_OPENMP_RUNTIME PROPERTY STRINGS llvm gnu)
if(VANTREL_OPENMP_RUNTIME STREQUAL "llvm")
  find_library(VANTREL_LLVM_OPENMP_LIBRARY NAMES libomp.so.5 omp REQUIRED)
  set_property(TARGET Vantrel::xgboost APPEND PROPERTY INTERFACE_LINK_LIBRARIES
    "-Wl,--push-state,--no-as-needed" "${VANTREL_LLVM_OPENMP_LIBRARY}" "-Wl,--pop-state")
elseif(NOT VANTREL_OPENMP_RUNTIME STREQUAL "gnu")
  message(FATAL_ERROR "VANTREL_OPENMP_RUNTIME is llvm or gnu, not ${VANTREL_OPENMP_RUNTIME}")
endif()

# The memory allocator of the programs. A forecast run allocates and frees small blocks on
# every thread at a high rate (the booster's rounds above all), and glibc's malloc spends a
# growing share of the run sorting its free lists as the project's own data fills the heap:
# a quarter of the forecasting CPU at 100,000 items, more at 300,000. mimalloc keeps a heap
# per thread and serves the same run with about a quarter less CPU, at the same peak and with
# the same results. It is linked into the programs (vantrel_allocator), never into
# libVantrel.so, whose host chooses its own allocator; --no-as-needed keeps it although our
# code calls none of its functions by name, and as a direct dependency it is loaded ahead of
# the C library, so it serves every malloc and free of the process. The sanitizers bring
# allocators of their own, so sanitized builds keep glibc's.
if(VANTREL_SANITIZE OR VANTREL_TSAN)
  set(vantrel_allocator_default glibc)
else()
  set(vantrel_allocator_default mimalloc)
endif()
set(VANTREL_ALLOCATOR "${vantrel_allocator_default}" CACHE STRING "Memory allocator of the programs: mimalloc or glibc")
set_property(CACHE VANTREL_ALLOCATOR PROPERTY STRINGS mimalloc glibc)
add_library(vantrel_allocator INTERFACE)
if(VANTREL_ALLOCATOR STREQUAL "mimalloc")
  if(VANTREL_SANITIZE OR VANTREL_TSAN)
    message(FATAL_ERROR "a sanitized build keeps the sanitizer's allocator: VANTREL_ALLOCATOR=glibc")
  endif()
  find_library(VANTREL_MIMALLOC_LIBRARY NAMES libmimalloc.so.2 mimalloc REQUIRED)
  target_link_libraries(vantrel_allocator INTERFACE
    "-Wl,--push-state,--no-as-needed" "${VANTREL_MIMALLOC_LIBRARY}" "-Wl,--pop-state")
elseif(NOT VANTREL_ALLOCATOR STREQUAL "glibc")
  message(FATAL_ERROR "VANTREL_ALLOCATOR is mimalloc or glibc, not ${VANTREL_ALLOCATOR}")
endif()

if(VANTREL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VANTREL_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# wxWidgets 3.2 on GTK 3 for the desktop program's windows (only app/ui/**/wx/ uses it). Its
# headers come in as system headers, as every library package's do.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS ribbon aui core base)
add_library(Vantrel::wx INTERFACE IMPORTED)
set_target_properties(Vantrel::wx PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${wxWidgets_INCLUDE_DIRS}"
  INTERFACE_COMPILE_DEFINITIONS "${wxWidgets_DEFINITIONS}"
  INTERFACE_COMPILE_OPTIONS "${wxWidgets_CXX_FLAGS}"
  INTERFACE_LINK_LIBRARIES "${wxWidgets_LIBRARIES}")
# X11 with its composite extension: the test harness reads windows back from the X server.
find_package(X11 REQUIRED)
if(NOT X11_Xcomposite_FOUND)
  message(FATAL_ERROR "the X composite extension's library (libxcomposite-dev) is missing")
endif()
