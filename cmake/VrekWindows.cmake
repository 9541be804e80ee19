# What the Windows build needs before the program's own targets.

# The manifest, the icon and the bitmaps go in as resources.
enable_language(RC)

# GoogleTest from Debian's sources (libgtest-dev), built with the cross compiler: the build
# machine's libraries would not link into an .exe. Built before the warning flags, as upstream
# code with its own.
set(VREK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
if(NOT EXISTS ${VREK_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${VREK_GTEST_SOURCE_DIR}: run scripts/install-deps --windows")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${VREK_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "the Windows tests run under Wine and none was found: run scripts/install-deps --windows")
endif()
# One Wine configuration folder in the build tree, made once before the first test: tests never
# touch the user's own, and parallel tests do not race to create it.
set(VREK_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
find_program(VREK_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
