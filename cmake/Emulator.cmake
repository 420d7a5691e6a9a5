# Programs of a cross build (arm64 under qemu, Windows under Wine) run through the emulator named by
# CMAKE_CROSSCOMPILING_EMULATOR. CMake puts it in front of a target named as the COMMAND of add_test
# or add_custom_command, and nowhere else: not before $<TARGET_FILE:...> handed to another program
# (cmake -E env, xvfb-run, setpriv, a script), and not before a program that a test or a script
# starts itself. Those put TARUMINA_EMULATOR in front:
#   - CMake command lines: ${TARUMINA_EMULATOR} before $<TARGET_FILE:...> (empty in a native build);
#   - tests and the scripts they run: the environment variable TARUMINA_EMULATOR (the emulator's
#     words separated by blanks; unset in a native build), which each test that may need it gets
#     from tarumina_emulator_environment. testsupport/BuiltProgram.h reads it for the Qt tests.
# qemu-user emulates only the program it was given: what that program starts, this machine runs as
# it is, so a program of the build needs the emulator in front again, while a program of this
# machine (bash, chattr) needs nothing.
set(TARUMINA_EMULATOR "")
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(TARUMINA_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR})
  foreach(word IN LISTS TARUMINA_EMULATOR)
    if(word MATCHES "[ \t]")
      message(FATAL_ERROR "CMAKE_CROSSCOMPILING_EMULATOR: '${word}' holds a blank, which the tests' "
                          "TARUMINA_EMULATOR cannot carry")
    endif()
  endforeach()
endif()

# A toolchain whose emulator starts an emulated program's children itself (Wine runs the Windows
# programs a Windows program starts) sets TARUMINA_EMULATOR_RUNS_CHILDREN; qemu-user without
# binfmt_misc does not, so under it an emulated test puts the emulator in front of what it starts.
if(NOT DEFINED TARUMINA_EMULATOR_RUNS_CHILDREN)
  set(TARUMINA_EMULATOR_RUNS_CHILDREN OFF)
endif()

# tarumina_emulator_environment([EMULATED] tests...): gives the tests, registered in the calling
# folder, the environment variable TARUMINA_EMULATOR; does nothing in a native build. Without
# EMULATED, for a test whose script (run by the build machine) starts a program of the build. With
# EMULATED, for a test program that starts one itself (every Qt test, tarumina_qt_test): nothing
# when the emulator runs an emulated program's children itself.
function(tarumina_emulator_environment)
  cmake_parse_arguments(ARG "EMULATED" "" "" ${ARGN})
  if(NOT TARUMINA_EMULATOR OR (ARG_EMULATED AND TARUMINA_EMULATOR_RUNS_CHILDREN))
    return()
  endif()
  list(JOIN TARUMINA_EMULATOR " " words)
  set_property(TEST ${ARG_UNPARSED_ARGUMENTS} APPEND PROPERTY ENVIRONMENT "TARUMINA_EMULATOR=${words}")
endfunction()

# A test's TIMEOUT guards against a hang, at several times what the test takes natively. Emulated, a
# test takes several times longer again (qemu-aarch64: two to five times, the more the busier the
# machine), so a cross build multiplies the guards by TARUMINA_TEST_TIMEOUT_FACTOR (preset arm64: 4).
set(TARUMINA_TEST_TIMEOUT_FACTOR 1 CACHE STRING "Factor of every test's timeout (an emulated build's tests take longer)")

# tarumina_test_timeout(seconds tests...): the tests' TIMEOUT, at the native `seconds` times the factor.
function(tarumina_test_timeout seconds)
  math(EXPR timeout "${seconds} * ${TARUMINA_TEST_TIMEOUT_FACTOR}")
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${timeout})
endfunction()
