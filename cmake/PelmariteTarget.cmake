# Helpers shared by the module folders.

# Warnings are errors in our own code (not in third-party headers).
function(pelmarite_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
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
