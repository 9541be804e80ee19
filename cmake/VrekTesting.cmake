# vrek_add_gtest(NAME SOURCES... LIBS... [TIMEOUT s] [LABELS ...]
#                [POSIX_SOURCES ... POSIX_REASON text] [POSIX_ONLY text] [ON_SCREEN])
# Every test gets a timeout: a modal box or a lost peer must never hang the suite. In the Windows
# build (run under Wine) POSIX_SOURCES are left out of the program and POSIX_ONLY leaves the whole
# program out; either way a test named after what is left out reports it skipped, with the reason.
# ON_SCREEN runs a Windows test on a display of its own (xvfb-run -a), for the windows it makes, in
# a Wine configuration of its own whose server ends with the test: Wine's desktop belongs to the
# display its server first saw, which must be this test's and not one gone or none at all.
function(vrek_add_gtest name)
  cmake_parse_arguments(ARG "ON_SCREEN" "TIMEOUT;POSIX_REASON;POSIX_ONLY" "SOURCES;LIBS;LABELS;POSIX_SOURCES"
    ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(WIN32 AND ARG_POSIX_ONLY)
    vrek_skipped_on_windows(${name} "${ARG_POSIX_ONLY}")
    return()
  endif()
  if(WIN32 AND ARG_POSIX_SOURCES)
    list(JOIN ARG_POSIX_SOURCES ", " left_out)
    vrek_skipped_on_windows(${name}_posix_part "${left_out}: ${ARG_POSIX_REASON}")
  else()
    list(APPEND ARG_SOURCES ${ARG_POSIX_SOURCES})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM vrek_test_pch)
  if(WIN32 AND ARG_ON_SCREEN)
    find_program(VREK_XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name}
      COMMAND ${VREK_XVFB_RUN} -a sh -c "\"$0\" \"$1\"; status=$?; \"$2\" -k; exit $status"
              ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}> ${VREK_WINESERVER})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "VREK_BUILD_DIR=${CMAKE_BINARY_DIR};VREK_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  if(WIN32 AND ARG_ON_SCREEN)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "WINEPREFIX=${VREK_WINEPREFIX}-screen;WINEDEBUG=-all")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix_screen
      RESOURCE_LOCK wine_screen)
  elseif(WIN32)
    vrek_under_wine(${name})
  endif()
endfunction()

# vrek_skipped_on_windows(NAME REASON): a test that says what does not run under Wine and why.
function(vrek_skipped_on_windows name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "not run under Wine: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "not run under Wine" TIMEOUT 10
    LABELS windows-skipped)
endfunction()

# vrek_under_wine(TEST): runs in the build tree's own Wine configuration, made once before.
function(vrek_under_wine name)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "WINEPREFIX=${VREK_WINEPREFIX};WINEDEBUG=-all")
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
endfunction()
