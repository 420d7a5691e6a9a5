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
    TARUMINA_SHARED_DIR="${TARUMINA_SHARED_DIR}"
    TARUMINA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_NO_TEST)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # A test that hangs fails within two minutes; the slowest take seconds.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  tarumina_test_timeout(120 ${name})
  tarumina_emulator_environment(EMULATED ${name})
  if(ARG_ALSO_AT_SCALE_2)
    add_test(NAME ${name}_scale2 COMMAND ${name})
    set_tests_properties(${name}_scale2 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
    tarumina_test_timeout(120 ${name}_scale2)
    tarumina_emulator_environment(EMULATED ${name}_scale2)
  endif()
endfunction()
