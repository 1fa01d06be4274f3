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
