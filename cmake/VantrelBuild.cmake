# Compiler settings shared by every target, the version note and folder discovery.

find_program(VANTREL_CCACHE ccache)
if(VANTREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VANTREL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VANTREL_CCACHE}")
endif()

# Library packages' headers come in as system headers, so these flags judge our code only.
add_compile_options(-Wall -Wextra)
# GCC 12 reports impossible overlaps inside std::string concatenation when optimising
# (a known false positive of -Wrestrict); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
if(VANTREL_WERROR)
  add_compile_options(-Werror)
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

# The four-part version, as an ELF note (".note.vantrel.version") that platform/version
# reads back from any file. Every shipped binary links this object.
configure_file("${PROJECT_SOURCE_DIR}/cmake/version_note.c.in"
               "${PROJECT_BINARY_DIR}/generated/version_note.c" @ONLY)
add_library(vantrel_version_note OBJECT "${PROJECT_BINARY_DIR}/generated/version_note.c")
set_target_properties(vantrel_version_note PROPERTIES POSITION_INDEPENDENT_CODE ON)

function(vantrel_stamp_version target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:vantrel_version_note>)
endfunction()

# A test executable from the given sources, linked with GoogleTest's main and the given
# libraries, and registered with CTest as one test.
function(vantrel_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()
