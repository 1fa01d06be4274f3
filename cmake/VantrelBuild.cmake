# Compiler settings shared by every target, the version note and folder discovery.

find_program(VANTREL_CCACHE ccache)
if(VANTREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VANTREL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VANTREL_CCACHE}")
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
# (a known false positive of -Wrestrict); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
if(VANTREL_WERROR)
  add_compile_options(-Werror)
endif()

# One-definition-rule check: with link-time optimisation GCC compares the definitions of each
# class across translation units when linking, and -Werror=odr fails the link of a binary in
# which one name has two different definitions (the linker would otherwise keep one of them
# silently, and code compiled against the other would use the wrong layout).
if(VANTREL_ODR_CHECK)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "VANTREL_ODR_CHECK needs GCC, whose link-time optimiser reports -Wodr")
  endif()
  include(CheckIPOSupported)
  check_ipo_supported()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_link_options(-Wodr -Werror=odr)
  # Inlined across translation units, GCC 12's std::vector and std::string copies give
  # impossible size bounds to memcpy and memmove (known false positives of the library).
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_link_options(-Wno-stringop-overflow -Wno-stringop-overread)
  endif()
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
# libraries. Each test case becomes its own CTest test, so ctest spreads the cases of one
# executable over the cores; the cases are listed when ctest runs (PRE_TEST), not at build
# time, so building never runs the (sanitized) test programs.
include(GoogleTest)
if(VANTREL_SANITIZE)
  add_library(vantrel_test_sanitizer_defaults OBJECT "${PROJECT_SOURCE_DIR}/cmake/test_sanitizer_defaults.c")
endif()
function(vantrel_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # The sanitized test programs carry the sanitizer defaults they need under any test command.
  if(VANTREL_SANITIZE)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:vantrel_test_sanitizer_defaults>)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    EXTRA_ARGS --gtest_brief=1
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES NO_PRETTY_TYPES
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
