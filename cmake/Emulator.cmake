# Programs of a cross build (arm64 under qemu, Windows under Wine) run through the emulator named by
# CMAKE_CROSSCOMPILING_EMULATOR. CMake puts it in front of a target named as the COMMAND of add_test
# or add_custom_command, and nowhere else: not before $<TARGET_FILE:...> handed to another program
# (cmake -E env, xvfb-run, setpriv, a script), and not before a program that a test or a script
# starts itself. Those put TARUMINA_EMULATOR in front:
#   - CMake command lines: ${TARUMINA_EMULATOR} before $<TARGET_FILE:...> (empty in a native build);
#   - tests and the scripts they run: the environment variable TARUMINA_EMULATOR (the emulator's
#     words separated by blanks; unset in a native build), which each test that may need it gets
#     from tarumina_emulator_environment. testsupport/BuiltProgram.h reads it for the Qt tests.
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

# tarumina_emulator_environment(tests...): gives the tests, registered in the calling folder, the
# environment variable TARUMINA_EMULATOR; does nothing in a native build. Every Qt test has it
# (tarumina_qt_test), and so does each test whose script starts a program built here.
function(tarumina_emulator_environment)
  if(NOT TARUMINA_EMULATOR)
    return()
  endif()
  list(JOIN TARUMINA_EMULATOR " " words)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "TARUMINA_EMULATOR=${words}")
endfunction()
