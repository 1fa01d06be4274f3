# Compiler settings shared by every target, the version note and folder discovery.

find_program(VANTREL_CCACHE ccache)
if(VANTREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VANTREL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VANTREL_CCACHE}")
  # With precompiled headers the C++ compiles go through cmake/compiler_cache.sh: it tells
  # the cache that a precompiled header's definitions and time macros may be trusted, and
  # removes a precompiled header's old output before it is compiled again, which the cache
  # would otherwise look the compile up by (and serve another clone's header for).
  if(VANTREL_PRECOMPILED_HEADERS)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/compiler_cache.sh" "${VANTREL_CCACHE}")
  endif()
endif()

# Library packages' headers come in as system headers, so these flags judge our code only.
# -Wshadow and -Wconversion catch a name hiding another and a value silently narrowed.
add_compile_options(-Wall -Wextra -Wshadow -Wconversion)
# A function that hides a base class virtual of the same name, and an override not marked as
# one, are both mistakes at a seam: the call through the interface goes to the base.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual> $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
# clang's -Wconversion also covers signed/unsigned mixes, which GCC's (the build compiler)
# leaves to -Wsign-conversion; keep the two compilers judging the same way.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-sign-conversion)
endif()
# GCC 12 reports impossible overlaps inside std::string concatenation when optimising
# (a known false positive of -Wrestrict), and, where the unity build lets it inline more,
# overflows of a vector's or a variant's freshly allocated storage by the standard library's
# own copies (a known false positive of -Wstringop-overflow); neither says anything about
# our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict> $<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overflow>)
endif()
if(VANTREL_WERROR)
  add_compile_options(-Werror)
endif()

# Static libraries are thin archives: they name their objects instead of holding copies, so
# a build folder holds each object once (the static libraries are only linked inside the
# build folder, never installed). Under the one-definition-rule check GCC's archiver
# makes them, which indexes the intermediate code too.
set(archiver "<CMAKE_AR>")
set(indexer "<CMAKE_RANLIB>")
if(VANTREL_ODR_CHECK)
  set(archiver "\"${CMAKE_CXX_COMPILER_AR}\"")
  set(indexer "\"${CMAKE_CXX_COMPILER_RANLIB}\"")
endif()
foreach(lang IN ITEMS C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "${archiver} qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "${archiver} qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "${indexer} <TARGET>")
endforeach()

# The linker (VANTREL_LLD): LLVM's, where the compiler can call it. It reads the same objects
# and libraries and writes the same program as GNU ld, with its line tables (the sanitizers'
# reports name file and line), in a fraction of the time: a sanitized test program links in
# 4 CPU-s instead of 15. The one-definition-rule check below stays with GCC's own linker
# and its link-time optimiser plugin, which LLVM's linker cannot load.
if(VANTREL_LLD)
  if(NOT VANTREL_LLD_FOUND)
    message(FATAL_ERROR "VANTREL_LLD: the compiler cannot link with -fuse-ld=lld (install lld, or -DVANTREL_LLD=OFF)")
  endif()
  add_link_options(-fuse-ld=lld)
endif()

# One-definition-rule check (VANTREL_ODR_CHECK): GCC's link-time optimiser compares the
# definitions of each type across the translation units of a binary and -Werror=odr fails a
# binary in which one name has two different definitions (the linker would otherwise keep
# one of them silently, and code compiled against the other would use the wrong layout).
# The C++ objects are compiled once, as fat objects: the machine code of the build and,
# beside it, the optimiser's intermediate code (the test command builds its sanitized pass
# this way; the definitions compared do not depend on the optimisation). Every program and library links
# normally from the machine code (what the tests run), and then cmake/odr_link.sh links its
# objects and static libraries again from the intermediate code, as a relocatable link that
# only merges and compares the definitions, with no second compile of the code.
if(VANTREL_ODR_CHECK)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "VANTREL_ODR_CHECK needs GCC, whose link-time optimiser reports -Wodr")
  endif()
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-flto=auto> $<$<COMPILE_LANGUAGE:CXX>:-ffat-lto-objects>)
  # The normal link takes the objects' machine code: without -fno-lto the linker plugin
  # finds their intermediate code and compiles the whole binary a second time.
  add_link_options(-fno-lto)
  set(odr_link "\"${PROJECT_SOURCE_DIR}/cmake/odr_link.sh\" <CMAKE_CXX_COMPILER> <TARGET> <OBJECTS> <LINK_LIBRARIES>")
  foreach(lang IN ITEMS C CXX)
    foreach(rule IN ITEMS LINK_EXECUTABLE CREATE_SHARED_LIBRARY CREATE_SHARED_MODULE)
      list(APPEND CMAKE_${lang}_${rule} "${odr_link}")
    endforeach()
  endforeach()
endif()

if(VANTREL_SANITIZE AND VANTREL_TSAN)
  message(FATAL_ERROR "VANTREL_TSAN cannot be combined with VANTREL_SANITIZE")
endif()
if(VANTREL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(VANTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The sanitized programs are linked at a fixed address (not position-independent): GCC
  # keeps a checked record of every sanitized access site in the data section, and a
  # position-independent program carries a dynamic relocation for each (about 180 MB in the
  # desktop program), which every start of the program applies and every link writes.
  # Address randomisation protects a shipped program, not a test build; the shared libraries
  # stay position-independent.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

# Adds each named folder below the current one that has a CMakeLists.txt; with no names,
# every such immediate subfolder. Subsystems then join the build by adding their folder.
function(vantrel_add_subdirectories_with_lists)
  set(folders ${ARGN})
  if(NOT folders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    set(folders ${children})
  endif()
  foreach(folder IN LISTS folders)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt")
      add_subdirectory("${folder}")
    endif()
  endforeach()
endfunction()

# The four-part version for the code ("generated/build_version.h", found through the build
# folder on the include path) and as an ELF note (".note.vantrel.version") that
# platform/version reads back from any file. Every shipped binary links the note object.
configure_file("${PROJECT_SOURCE_DIR}/cmake/build_version.h.in"
               "${PROJECT_BINARY_DIR}/generated/build_version.h" @ONLY)
include_directories("${PROJECT_BINARY_DIR}")
configure_file("${PROJECT_SOURCE_DIR}/cmake/version_note.c.in"
               "${PROJECT_BINARY_DIR}/generated/version_note.c" @ONLY)
add_library(vantrel_version_note OBJECT "${PROJECT_BINARY_DIR}/generated/version_note.c")
set_target_properties(vantrel_version_note PROPERTIES POSITION_INDEPENDENT_CODE ON)

function(vantrel_stamp_version target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:vantrel_version_note>)
endfunction()

# A test executable from the given sources, linked with GoogleTest's main and the given
# libraries. CTest runs it in PARTS processes side by side (default 1): part i of n runs
# every n-th case (GoogleTest's sharding, GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), so
# what the cases of a program share is set up once per part, not once per case: the
# process with its sanitizer runtime, the desktop program on its display, the example
# project. COST (seconds a part takes, roughly) lets CTest start the long parts first.
# With POSTGRES the parts share one private PostgreSQL server, which a set-up test starts
# before them and a clean-up test stops after them, and each test's databases are dropped
# when it ends (tests/platform/postgres_server.h, tests/platform/shared_postgres/).
# A part that fails names its failed cases (ctest --output-on-failure); one case runs
# with --gtest_filter. Every part writes GoogleTest's report of its cases into
# Testing/gtest/ of the build folder.
set(VANTREL_TEST_OPTIMISATION "" CACHE STRING
    "Optimisation of the test programs' own sources (empty: that of the build type)")
if(VANTREL_SANITIZE)
  add_library(vantrel_test_sanitizer_defaults OBJECT "${PROJECT_SOURCE_DIR}/cmake/test_sanitizer_defaults.c")
endif()
function(vantrel_add_test_executable name)
  cmake_parse_arguments(ARG "POSTGRES;SHARED_SETUPS" "PARTS;COST" "SOURCES;LIBRARIES;PRECOMPILED" ${ARGN})
  if(NOT ARG_PARTS)
    set(ARG_PARTS 1)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 10)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # The sanitized test programs carry the sanitizer defaults they need under any test command.
  # Their own sources leave out the undefined-behaviour checks of null and misaligned pointers,
  # which instrument every member access and cost a quarter of a test source's compile: a
  # null dereference still stops the test under the address sanitizer, and the code under
  # test, compiled in its libraries, keeps every check.
  if(VANTREL_SANITIZE)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:vantrel_test_sanitizer_defaults>)
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-sanitize=null,alignment>)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  # The test program's own sources may be compiled with less optimisation than the code they
  # test (VANTREL_TEST_OPTIMISATION, e.g. -Og in the release pass of scripts/run-tests.sh).
  if(VANTREL_TEST_OPTIMISATION)
    target_compile_options(${name} PRIVATE ${VANTREL_TEST_OPTIMISATION})
  endif()
  # Project headers nearly every batch of the program reads (its fixture) go into a
  # precompiled header of its own (vantrel_precompiled_headers).
  if(ARG_PRECOMPILED)
    set_target_properties(${name} PROPERTIES VANTREL_PRECOMPILED_PROJECT_HEADERS "${ARG_PRECOMPILED}")
    # CMake starts a precompiled header with GCC's system-header pragma, which would make the
    # project headers in it system headers and silence their warnings. The headers of the
    # standard library, the toolkit and the test framework are system headers by their
    # folders anyway. (The prologue is read from the program's folder.)
    set(CMAKE_PCH_PROLOGUE "" PARENT_SCOPE)
  endif()
  set(environment "")
  set(fixture "")
  if(ARG_POSTGRES)
    target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/platform/shared_postgres/test_databases.cpp")
    set(state "${CMAKE_CURRENT_BINARY_DIR}/${name}.postgres")
    add_test(NAME ${name}/postgres_start COMMAND vantrel_postgres_keeper start "${state}")
    add_test(NAME ${name}/postgres_stop COMMAND vantrel_postgres_keeper stop "${state}")
    set_tests_properties(${name}/postgres_start PROPERTIES FIXTURES_SETUP ${name}_postgres TIMEOUT 120)
    set_tests_properties(${name}/postgres_stop PROPERTIES FIXTURES_CLEANUP ${name}_postgres TIMEOUT 120)
    list(APPEND environment "VANTREL_TEST_POSTGRES=${state}")
    list(APPEND fixture ${name}_postgres)
  endif()
  # The set-ups the program's tests share (tests/platform/shared_setup.h) are kept in one
  # folder for all its parts, emptied before and after each run of its tests.
  if(ARG_SHARED_SETUPS)
    set(setups "${CMAKE_CURRENT_BINARY_DIR}/${name}.setups")
    add_test(NAME ${name}/setups_clear COMMAND ${CMAKE_COMMAND} -E rm -rf "${setups}")
    add_test(NAME ${name}/setups_remove COMMAND ${CMAKE_COMMAND} -E rm -rf "${setups}")
    set_tests_properties(${name}/setups_clear PROPERTIES FIXTURES_SETUP ${name}_setups)
    set_tests_properties(${name}/setups_remove PROPERTIES FIXTURES_CLEANUP ${name}_setups)
    list(APPEND environment "VANTREL_TEST_SETUPS=${setups}")
    list(APPEND fixture ${name}_setups)
  endif()
  math(EXPR last "${ARG_PARTS} - 1")
  foreach(part RANGE ${last})
    math(EXPR number "${part} + 1")
    set(test "${name}/${number}of${ARG_PARTS}")
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
    # Each part reports its cases and their times (Testing/gtest/, scripts/measure-tests.sh).
    set(report "${CMAKE_BINARY_DIR}/Testing/gtest/${name}.${number}of${ARG_PARTS}.xml")
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_PARTS};GTEST_SHARD_INDEX=${part};GTEST_OUTPUT=xml:${report};${environment}"
      COST ${ARG_COST} TIMEOUT 1200)
    if(fixture)
      set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${fixture}")
    endif()
  endforeach()
endfunction()

# Unity build (VANTREL_UNITY_BUILD): the sources of each library and program are compiled
# in batches of up to VANTREL_UNITY_BATCH_SIZE, each batch one compiler run over a generated
# file that includes them one after the other (in the build folder,
# unity/<target>/batch_<n>.cpp), so the headers they share are read and compiled once per
# batch instead of once per source. The batch files include the sources by their path from
# the project root, as the sources include each other, so the compiler cache shares their
# objects between clones of the project.
#
# The sources of a batch are one translation unit. cmake/unity_batches.py forms the batches
# when CMake configures, so that no source in a batch mentions a name that another one
# keeps to itself (in an anonymous namespace, static, a constant, a using-declaration, a
# macro) or that the headers of another declare, and a source with a using-directive at
# namespace scope or the X11 headers' macros ends its batch: two helpers of the same name in
# one library never meet. A name the other source spells only where lookup cannot find a
# kept one (after "." or "->", qualified with another scope, in a string or comment, as a
# gtest case's name) does not count, except a macro's. Why each batch was started, and the
# names that split most:
#   python3 cmake/unity_batches.py --explain build/test/unity/manifest.txt .
# Give a private helper a name that says what it makes in its source, or share one that
# several sources copy. A collision the split did not see
# (a name a source adds after the last configure run, or one a header brings in) stops the
# build with "redefinition of ..." or "... is ambiguous" and a note naming the other source,
# in a batch file that says so: make the name unique (say what the helper does, or put the
# source's own name in it), and a configure run re-forms the batches. A source that cannot
# share a batch at all is excluded beside its target, with a comment why:
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# -DVANTREL_UNITY_BUILD=OFF compiles every source alone. VANTREL_UNITY_ORDER=REVERSED forms
# the batches in the other order (the release pass of scripts/run-tests.sh), so a source
# that compiles only after the includes of the sources before it fails there.

# The sources of a target that go into its batches: its own C++ sources, not generated.
function(vantrel_unity_sources target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(batched "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
      continue() # generator expressions (objects of other targets) and C sources
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE file)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${file}" NORMALIZE generated)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${file}" NORMALIZE ours)
    if(generated OR NOT ours)
      continue()
    endif()
    get_source_file_property(skip "${file}" DIRECTORY "${folder}" SKIP_UNITY_BUILD_INCLUSION)
    if(NOT skip)
      list(APPEND batched "${file}")
    endif()
  endforeach()
  list(LENGTH batched count)
  if(count GREATER 1)
    set(${out} "${batched}" PARENT_SCOPE)
  endif()
endfunction()

# The batches of every target named: one run of cmake/unity_batches.py writes the batch
# files, then each target compiles them in place of its sources.
function(vantrel_unity_build)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(manifest "")
  foreach(target IN LISTS ARGN)
    vantrel_unity_sources(${target} sources)
    if(sources)
      string(APPEND manifest "${target}|${VANTREL_UNITY_BATCH_SIZE}|${VANTREL_UNITY_ORDER}|${sources}\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/unity/manifest.txt" CONTENT "${manifest}")
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/cmake/unity_batches.py"
            "${CMAKE_BINARY_DIR}/unity/manifest.txt" "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/unity"
    OUTPUT_VARIABLE batches RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake/unity_batches.py could not form the unity build's batches")
  endif()
  string(REPLACE "\n" ";" lines "${batches}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^|]+)\\|(.+)$")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" files "${CMAKE_MATCH_2}")
    vantrel_unity_sources(${target} sources)
    get_target_property(folder ${target} SOURCE_DIR)
    set_source_files_properties(${sources} DIRECTORY "${folder}" PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${files})
  endforeach()
endfunction()

# Precompiled headers (VANTREL_PRECOMPILED_HEADERS): the standard library's headers that
# most sources include, and for the window code the toolkit's, are compiled once per kind of
# target into a precompiled header that every batch of that kind reads instead. A kind is
# a set of targets whose compiler flags the header needs to match: position-independent
# code or not, the toolkit's definitions or not, -pthread or not, the engine's hidden
# visibility. Only headers that seldom change belong here (a change rebuilds everything of
# the kind), and a source still includes what it uses: the release pass builds without them.
set(VANTREL_PRECOMPILED_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept>
    <string> <string_view> <system_error> <thread> <tuple> <utility> <vector>)
set(VANTREL_PRECOMPILED_TOOLKIT_HEADERS
    <wx/wx.h> <wx/button.h> <wx/checkbox.h> <wx/choice.h> <wx/combobox.h> <wx/dcclient.h>
    <wx/dcmemory.h> <wx/dialog.h> <wx/grid.h> <wx/listbox.h> <wx/menu.h> <wx/msgdlg.h>
    <wx/notebook.h> <wx/panel.h> <wx/radiobut.h> <wx/settings.h> <wx/sizer.h> <wx/spinctrl.h>
    <wx/stattext.h> <wx/textctrl.h> <wx/timer.h> <wx/utils.h>)

# The target that holds the precompiled header of a kind, made on first use.
function(vantrel_precompiled_header_host kind out)
  set(host vantrel_precompiled_${kind})
  if(NOT TARGET ${host})
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp"
         CONTENT "// Compiles the precompiled header of the ${kind} targets (cmake/VantrelBuild.cmake).\n")
    add_library(${host} OBJECT "${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp")
    set(headers ${VANTREL_PRECOMPILED_STANDARD_HEADERS})
    if(kind MATCHES "toolkit")
      target_link_libraries(${host} PRIVATE Vantrel::wx)
      list(APPEND headers ${VANTREL_PRECOMPILED_TOOLKIT_HEADERS})
    endif()
    if(kind MATCHES "threads")
      target_compile_options(${host} PRIVATE -pthread)
    endif()
    if(kind MATCHES "pic")
      set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# Whether the target links, directly or through others, a library of the given kind: its
# sources are compiled with that library's flags, which its precompiled header must share.
# "toolkit": the window toolkit (Vantrel::wx) and its definitions; "threads": an imported
# library whose flags include -pthread (which defines _REENTRANT), as the text layout
# libraries of the drawing canvas have.
function(vantrel_links_kind target kind out)
  get_property(known GLOBAL PROPERTY VANTREL_LINKS_${kind}_${target} SET)
  if(known)
    get_property(answer GLOBAL PROPERTY VANTREL_LINKS_${kind}_${target})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY VANTREL_LINKS_${kind}_${target} FALSE) # a cycle ends here
  set(answer FALSE)
  get_target_property(type ${target} TYPE)
  set(linked "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND linked ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND linked ${interface})
  endif()
  foreach(library IN LISTS linked)
    if(kind STREQUAL "toolkit" AND library STREQUAL "Vantrel::wx")
      set(answer TRUE)
      break()
    endif()
    if(kind STREQUAL "threads" AND TARGET "${library}" AND library MATCHES "::")
      get_target_property(options "${library}" INTERFACE_COMPILE_OPTIONS)
      if(options AND "-pthread" IN_LIST options)
        set(answer TRUE)
        break()
      endif()
    endif()
    if(TARGET "${library}" AND NOT library MATCHES "::")
      vantrel_links_kind(${library} ${kind} below)
      if(below)
        set(answer TRUE)
        break()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY VANTREL_LINKS_${kind}_${target} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# A test program whose batches nearly all include the same project headers (its fixture and
# what the fixture includes) compiles them once, into a precompiled header of its own: the
# headers of its kind, the test framework's and those project headers, named from the
# project root as the sources name them. A change to one of them rebuilds every batch of
# the program, as it nearly does without. (The test framework's header alone, in the kinds
# every test program shares, saved nothing measurable: it is a small part of a batch, and a
# larger precompiled header costs every batch more to load.)
function(vantrel_own_precompiled_header target kind project_headers)
  set(headers ${VANTREL_PRECOMPILED_STANDARD_HEADERS})
  if(kind MATCHES "toolkit")
    list(APPEND headers ${VANTREL_PRECOMPILED_TOOLKIT_HEADERS})
  endif()
  list(APPEND headers <gtest/gtest.h>)
  foreach(header IN LISTS project_headers)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${header}")
      message(FATAL_ERROR "${target}: no header ${header} to precompile")
    endif()
    list(APPEND headers "\"${header}\"")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Gives a target the precompiled header of its kind; targets with C sources go without.
function(vantrel_precompiled_headers target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported OR target MATCHES "^vantrel_precompiled_")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(compiled 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.c$")
      return()
    endif()
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE file)
      get_source_file_property(header_only "${file}" DIRECTORY "${folder}" HEADER_FILE_ONLY)
      if(NOT header_only)
        math(EXPR compiled "${compiled} + 1")
      endif()
    endif()
  endforeach()
  if(compiled EQUAL 0)
    return()
  endif()
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(visibility)
    # A kind of its own (hidden visibility changes what the headers declare), worth its
    # header only over several batches: the engine.
    if(compiled GREATER 2)
      target_precompile_headers(${target} PRIVATE ${VANTREL_PRECOMPILED_STANDARD_HEADERS})
    endif()
    return()
  endif()
  set(kind "plain")
  vantrel_links_kind(${target} toolkit toolkit)
  vantrel_links_kind(${target} threads threads)
  if(toolkit)
    set(kind "toolkit") # the toolkit's flags include -pthread
  elseif(threads)
    set(kind "threads")
  endif()
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  if(pic OR type MATCHES "SHARED|MODULE")
    set(kind "${kind}_pic")
  endif()
  get_target_property(project_headers ${target} VANTREL_PRECOMPILED_PROJECT_HEADERS)
  if(project_headers)
    vantrel_own_precompiled_header(${target} ${kind} "${project_headers}")
    return()
  endif()
  vantrel_precompiled_header_host(${kind} host)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# The targets of the folder and the folders below it.
function(vantrel_targets_below folder out)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vantrel_targets_below("${subfolder}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# The unity batches and the precompiled headers of every target of the project, once every
# target has its sources.
function(vantrel_compile_less)
  vantrel_targets_below("${PROJECT_SOURCE_DIR}" targets)
  if(VANTREL_UNITY_BUILD)
    vantrel_unity_build(${targets})
  endif()
  if(VANTREL_PRECOMPILED_HEADERS)
    foreach(target IN LISTS targets)
      vantrel_precompiled_headers(${target})
    endforeach()
  endif()
endfunction()
