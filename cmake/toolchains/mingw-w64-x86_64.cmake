# Cross-building for Windows x86-64 with Debian's mingw-w64 (posix threads), for Qt and libjpeg-turbo
# (scripts/windows-toolchain.sh) and for the program (scripts/windows.sh).
#
# Libraries for the target are found only under CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH (the cached
# Qt and libjpeg prefixes the scripts pass); programs are the host's. Tools that run during the build
# (moc, rcc, uic, the program that draws the pictures) come from the host: Qt's through QT_HOST_PATH,
# the project's own through TARUMINA_HOST_TOOLS_DIR. Test programs run under CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TARUMINA_WINE NAMES wine wine64)
if(TARUMINA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARUMINA_WINE})
endif()
