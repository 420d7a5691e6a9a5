# tarumina_warnings(target): the project's warning set, as errors when TARUMINA_WERROR is on.
function(tarumina_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(TARUMINA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tarumina_qt_strict(target): every literal that reaches a QString must say its encoding.
function(tarumina_qt_strict target)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                               QT_NO_CAST_FROM_BYTEARRAY)
endfunction()

# The build machine's folders as a Windows test program under Wine names them: "/" is the drive Z:, and a
# path without a drive would name the current drive, which a test that enters a temporary folder on C:
# changes.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(TARUMINA_TEST_DRIVE "Z:")
else()
  set(TARUMINA_TEST_DRIVE "")
endif()

# tarumina_test_environment(out NAME=VALUE...): a test's environment, with TARUMINA_TEST_ENVIRONMENT. Wine
# keeps the QT_ variables of Linux from Windows programs, and hands on WINEQT_X as QT_X: under Wine each
# QT_ variable goes in that form too.
function(tarumina_test_environment out)
  set(environment)
  foreach(entry ${ARGN})
    list(APPEND environment ${entry})
    if(WIN32 AND CMAKE_CROSSCOMPILING AND entry MATCHES "^QT_")
      list(APPEND environment WINE${entry})
    endif()
  endforeach()
  if(TARUMINA_TEST_ENVIRONMENT)
    list(APPEND environment "${TARUMINA_TEST_ENVIRONMENT}") # as given: its escaped ";" stay escaped
  endif()
  set(${out} "${environment}" PARENT_SCOPE)
endfunction()

# tarumina_qt_test(name sources... [NO_TEST] [ALSO_AT_SCALE_2] LIBS libs...): a Qt Test program registered
# with ctest, run on the offscreen platform. NO_TEST: built only, for a test registered by hand (on
# another platform, or only some of its functions). ALSO_AT_SCALE_2: a second entry, name_scale2, runs it
# at Qt's scale factor 2, so window layouts are checked on a HiDPI screen too.
function(tarumina_qt_test name)
  cmake_parse_arguments(ARG "NO_TEST;ALSO_AT_SCALE_2" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt6::Test testsupport ${ARG_LIBS})
  tarumina_warnings(${name})
  tarumina_qt_strict(${name})
  target_compile_definitions(${name} PRIVATE
    TARUMINA_SHARED_DIR="${TARUMINA_TEST_DRIVE}${TARUMINA_SHARED_DIR}"
    TARUMINA_SOURCE_DIR="${TARUMINA_TEST_DRIVE}${CMAKE_SOURCE_DIR}")
  if(ARG_NO_TEST)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # A test that hangs fails within two minutes; the slowest take seconds.
  tarumina_test_environment(environment QT_QPA_PLATFORM=offscreen)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  tarumina_test_timeout(120 ${name})
  tarumina_emulator_environment(EMULATED ${name})
  if(ARG_ALSO_AT_SCALE_2)
    add_test(NAME ${name}_scale2 COMMAND ${name})
    tarumina_test_environment(environment QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2)
    set_tests_properties(${name}_scale2 PROPERTIES ENVIRONMENT "${environment}")
    tarumina_test_timeout(120 ${name}_scale2)
    tarumina_emulator_environment(EMULATED ${name}_scale2)
  endif()
endfunction()
