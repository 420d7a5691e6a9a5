# ctest tarumina_without_display: the program, started with no display in its environment, ends with
# a code other than 0, and for that reason: it says so. A program that could not start at all (no
# emulator in front of a cross-built one, a missing library) also ends with a code other than 0;
# that does not pass.
#   cmake "-DCOMMAND=[emulator words;]program" -P without_display.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT COMMAND)
  message(FATAL_ERROR "usage: cmake -DCOMMAND=program -P without_display.cmake")
endif()
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the program did not run: ${code}")
endif()
if(code EQUAL 0)
  message(FATAL_ERROR "the program ended with code 0 without a display:\n${output}${errors}")
endif()
if(NOT errors MATCHES "(^|\n)tarumina: no display to show the windows on")
  message(FATAL_ERROR "the program ended with code ${code}, but not for want of a display:\n${output}${errors}")
endif()
message(STATUS "no display: code ${code}, ${errors}")
