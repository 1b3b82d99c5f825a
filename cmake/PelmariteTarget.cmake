# Helpers shared by the module folders.

# Warnings are errors in our own code (not in third-party headers).
function(pelmarite_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # g++ 12 reports false overlaps inside std::string concatenation at -O2 (-Wrestrict); keep optimised
  # builds of the tests and benchmarks compiling.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# One static library per module, built from every source file of its folder.
# Usage: pelmarite_module(model DEPENDS <libs...>)
function(pelmarite_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(pelmarite_${name} STATIC ${sources} ${headers})
  target_include_directories(pelmarite_${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(pelmarite_${name} PUBLIC ${ARG_DEPENDS})
  pelmarite_warnings(pelmarite_${name})
endfunction()
