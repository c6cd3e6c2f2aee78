# Flags every project target gets through snout_options.
add_library(snout_options INTERFACE)
target_compile_options(snout_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives on std::variant, coroutine frames and, at -O3,
  # std::string concatenation (-Wrestrict).
  target_compile_options(snout_options INTERFACE -Wno-maybe-uninitialized -Wno-dangling-pointer -Wno-restrict)
endif()
if(SNOUT_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A joined file sees the anonymous namespaces of the files before it; GCC then warns
  # about types that are fine in their own file.
  target_compile_options(snout_options INTERFACE -Wno-subobject-linkage)
endif()
# Line tables only: enough for stack traces and a debugger's stepping, a fifth less
# compile time than full debug information (docs/build.md).
target_compile_options(snout_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
if(SNOUT_WERROR)
  target_compile_options(snout_options INTERFACE -Werror)
endif()
target_include_directories(snout_options INTERFACE ${CMAKE_SOURCE_DIR})
if(SNOUT_SANITIZE)
  # Unoptimised: the sanitizers find the same faults, and the optimiser is most of the
  # build; the tests stay quick (docs/build.md).
  target_compile_options(snout_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -O0 -g1)
  target_link_options(snout_options INTERFACE -fsanitize=address,undefined)
endif()
if(SNOUT_TSAN)
  target_compile_options(snout_options INTERFACE -fsanitize=thread -O1 -g1)
  target_link_options(snout_options INTERFACE -fsanitize=thread)
endif()

# snout_module(NAME dir DEPS ... [DESKTOP files...]): a static library of every .cpp in
# the folder. The browser build leaves out the DESKTOP files and adds the folder's web/
# back-ends in their place; the desktop never compiles web/.
function(snout_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;DESKTOP" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(EMSCRIPTEN)
    foreach(f ${M_DESKTOP})
      list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${f})
    endforeach()
    file(GLOB web_srcs CONFIGURE_DEPENDS ${dir}/web/*.cpp)
    list(APPEND srcs ${web_srcs})
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC snout_options ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE snout_options ${M_DEPS})
  endif()
endfunction()
