# The browser build's libraries: static, built by scripts/web.sh from Debian's source
# packages into a prefix (SNOUT_WEB_PREFIX, also on CMAKE_FIND_ROOT_PATH). Static
# SDL2_image, _ttf and _mixer install no pkg-config files, so each library is named
# here with what it needs after it, under the target names the desktop uses.
set(SNOUT_WEB_PREFIX "" CACHE PATH "Prefix of the browser build's libraries (scripts/web.sh)")
if(NOT SNOUT_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DSNOUT_WEB_PREFIX=...; scripts/web.sh sets it")
endif()
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(box2d REQUIRED)

# snout_web_library(TARGET INCLUDE dir... LIBS name...): an imported target of static
# libraries from the prefix, in link order.
function(snout_web_library target)
  cmake_parse_arguments(W "" "" "INCLUDE;LIBS" ${ARGN})
  set(files)
  foreach(lib ${W_LIBS})
    set(file ${SNOUT_WEB_PREFIX}/lib/lib${lib}.a)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing: run scripts/web.sh deps")
    endif()
    list(APPEND files ${file})
  endforeach()
  set(dirs)
  foreach(d ${W_INCLUDE})
    list(APPEND dirs ${SNOUT_WEB_PREFIX}/include/${d})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
                                              INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

snout_web_library(SQLite::SQLite3 INCLUDE . LIBS sqlite3)
snout_web_library(PkgConfig::SDL2 INCLUDE SDL2 LIBS SDL2)
snout_web_library(PkgConfig::SDL2_IMAGE INCLUDE SDL2 LIBS SDL2_image png16 z)
snout_web_library(PkgConfig::SDL2_TTF INCLUDE SDL2 freetype2 harfbuzz LIBS SDL2_ttf harfbuzz freetype z)
snout_web_library(PkgConfig::SDL2_MIXER INCLUDE SDL2 LIBS SDL2_mixer vorbisfile vorbis ogg)
snout_web_library(PkgConfig::VORBIS INCLUDE . LIBS vorbisfile vorbisenc vorbis ogg)
if(SNOUT_TESTS)
  snout_web_library(GTest::gtest INCLUDE . LIBS gtest)
  snout_web_library(GTest::gtest_main INCLUDE . LIBS gtest_main gtest)
endif()
