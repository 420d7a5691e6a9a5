# Cross-compiling for arm64 Debian (aarch64-linux-gnu) with Debian's cross compilers and the arm64
# packages of the libraries installed beside the build machine's own (multiarch: Qt, libjpeg and the
# rest in /usr/lib/aarch64-linux-gnu). Qt's build-time tools (moc, rcc, uic) are the build machine's;
# the programs of the build, the tests and the picture drawer run under qemu-aarch64 (qemu-user), with
# the arm64 loader and libraries found at their own places in / (-L /).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

find_program(TARUMINA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARUMINA_QEMU_AARCH64};-L;/)

# Qt's host tools and their CMake packages: the build machine's Qt of the same version.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
