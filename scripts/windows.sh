#!/usr/bin/env bash
# The Windows x86-64 build, made on Debian: dist/tarumina-<version>-win64.zip (the program with every
# DLL and plugin it needs beside it and its RTF\ folder, ready to run from a USB stick) and
# dist/tarumina-<version>-win64-setup.exe (NSIS).
#
#   scripts/windows.sh            build the zip and the installer
#   scripts/windows.sh --test     also run the tests under Wine: ctest's Windows suite (offscreen), the
#                                 zip's program walked by keys on Xvfb, the installer silently
#
# Qt and libjpeg-turbo for mingw come from scripts/windows-toolchain.sh (cached outside the checkout).
# Build folders: build/win64-host (draw_assets for this machine), build/win64 (the cross build),
# build/win64-wine (the Wine prefix the tests use). Every step prints its time.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
run_tests=false
[[ ${1:-} == --test ]] && run_tests=true

step_start=0
step() { step_start=$(date +%s); echo "== $* ($(date -u +%H:%M:%S))"; }
step_done() { echo "== done in $(( $(date +%s) - step_start )) s"; }
total_start=$(date +%s)

# Its log goes on to the terminal; a failure of it ends this script here.
toolchain_output=$(scripts/windows-toolchain.sh | tee /dev/stderr)
eval "$(grep -E '^(QT|JPEG)_WIN_PREFIX=' <<<"$toolchain_output")"
version=$(sed -n 's/^project(tarumina VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
jobs=${JOBS:-4}
mingw_runtime=(/usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib)

# --- Wine: a prefix of the build's own, with a sans-serif face for Qt's default font ---------------
export WINEPREFIX=${TARUMINA_WINEPREFIX:-$root/build/win64-wine}
export WINEDEBUG=-all WINEARCH=win64
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  step "Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  step_done
fi
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -n /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# The free faces the windows fall back on where Arial, Times New Roman, MS Sans Serif and Bookman
# Old Style are missing (Wine has none of them): the same metrics as on Linux.
cp /usr/share/fonts/truetype/liberation/Liberation{Sans,Serif}-*.ttf \
   /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrebonum-*.otf "$WINEPREFIX/drive_c/windows/Fonts/"
# The tests run on Qt's offscreen platform, without a display: Wine's null display driver still gives
# them the windows that Qt's event loop needs (its message window, its timers).
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver --wait
winpath() { winepath -w "$1" 2>/dev/null; }
# Where Wine finds the DLLs the tests load; its ';' escaped for CMake's list of test variables.
wine_dll_path="$(winpath "$QT_WIN_PREFIX/bin")\\;$(winpath "$JPEG_WIN_PREFIX/bin")"
for dir in "${mingw_runtime[@]}"; do wine_dll_path+="\\;$(winpath "$dir")"; done

# Qt's offscreen platform on Windows reads fonts with FreeType from one folder: Windows' own (WINEQT_
# reaches the program as QT_).
offscreen_fonts="WINEQT_QPA_FONTDIR=C:/windows/Fonts"

# --- draw_assets for this machine: the pictures are drawn during the build ------------------------
step "draw_assets for the build machine"
cmake -S . -B build/win64-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTARUMINA_BENCH=OFF >/dev/null
cmake --build build/win64-host --target draw_assets -j "$jobs" >/dev/null
step_done

# --- the cross build --------------------------------------------------------------------------------
step "tarumina for Windows x86-64 (mingw-w64, Qt $QT_WIN_PREFIX)"
# A build against another Qt or libjpeg (a new recipe) starts afresh: the old one's paths are cached.
stamp="$QT_WIN_PREFIX $JPEG_WIN_PREFIX"
[[ $(cat build/win64/toolchain.stamp 2>/dev/null) == "$stamp" ]] || rm -rf build/win64
cmake -S . -B build/win64 -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$QT_WIN_PREFIX;$JPEG_WIN_PREFIX" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DTARUMINA_WERROR=ON -DTARUMINA_BENCH=OFF -DTARUMINA_FUZZ=OFF \
  -DTARUMINA_HOST_DRAW_ASSETS="$root/build/win64-host/assets/draw_assets" \
  -DTARUMINA_EMULATOR_RUNS_CHILDREN=ON \
  -DTARUMINA_TEST_ENVIRONMENT="WINEPATH=$wine_dll_path;WINEPREFIX=$WINEPREFIX;WINEDEBUG=-all;$offscreen_fonts" \
  >/dev/null
echo "$stamp" > build/win64/toolchain.stamp
cmake --build build/win64 -j "$jobs"
step_done

# --- the folder of the zip: the program, the DLLs it loads, Qt's plugins, RTF\ ----------------------
step "dist/tarumina-$version-win64"
stage=build/win64/stage/tarumina-$version-win64
rm -rf build/win64/stage && mkdir -p "$stage/RTF" "$stage/platforms" "$stage/styles"
cp build/win64/tarumina.exe "$stage/" # Qt puts every program of a Windows build in its top folder
cp RTF/punkt*.rtf "$stage/RTF/"
cp "$QT_WIN_PREFIX/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$QT_WIN_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
if [[ -d $QT_WIN_PREFIX/plugins/printsupport ]]; then
  mkdir -p "$stage/printsupport"
  cp "$QT_WIN_PREFIX/plugins/printsupport/"*.dll "$stage/printsupport/"
fi
x86_64-w64-mingw32-strip "$stage/tarumina.exe"
for dll in "$stage"/*/*.dll; do x86_64-w64-mingw32-strip --strip-unneeded "$dll"; done
# Every DLL that the program or a plugin imports and that is not Windows' own, found where the build
# took it from, and again for what those import.
search=("$QT_WIN_PREFIX/bin" "$JPEG_WIN_PREFIX/bin" "${mingw_runtime[@]}")
pending=("$stage/tarumina.exe" "$stage"/platforms/*.dll "$stage"/styles/*.dll)
[[ -d $stage/printsupport ]] && pending+=("$stage"/printsupport/*.dll)
while (( ${#pending[@]} )); do
  file=${pending[0]}; pending=("${pending[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [[ -e $stage/$dll ]] && continue
    for dir in "${search[@]}"; do
      if [[ -f $dir/$dll ]]; then
        cp "$dir/$dll" "$stage/$dll"
        x86_64-w64-mingw32-strip --strip-unneeded "$stage/$dll"
        pending+=("$stage/$dll")
        break
      fi
    done
  done
done
cp packaging/debian/copyright "$stage/COPYRIGHT.txt"
(cd "$stage" && ls -R) | sed 's/^/  /'
mkdir -p dist
rm -f "dist/tarumina-$version-win64.zip"
(cd build/win64/stage && zip -qr -9 "$root/dist/tarumina-$version-win64.zip" "tarumina-$version-win64")
ls -l "dist/tarumina-$version-win64.zip"
step_done

# --- the installer ----------------------------------------------------------------------------------
step "dist/tarumina-$version-win64-setup.exe (NSIS)"
# The installer's file lists, from the zip's folder: the shipped sections go into "sections\RTF", from
# which the program fills each user's own folder; the uninstaller deletes exactly these files.
{
  (cd "$stage" && find . -mindepth 1 -type d | sort) | while read -r dir; do
    dir=${dir#./}; [[ $dir == RTF ]] && dir=sections/RTF
    echo "CreateDirectory \"\$INSTDIR\\${dir//\//\\}\""
  done
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    file=${file#./}; target=$file; [[ $file == RTF/* ]] && target=sections/$file
    dir=$(dirname "$target"); [[ $dir == . ]] && dir=
    echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
    echo "File \"$root/$stage/$file\""
  done
  echo 'SetOutPath "$INSTDIR"'
} > "$stage-files.nsh"
{
  (cd "$stage" && find . -type f | sort) | while read -r file; do
    file=${file#./}; [[ $file == RTF/* ]] && file=sections/$file
    echo "Delete \"\$INSTDIR\\${file//\//\\}\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    dir=${dir#./}; [[ $dir == RTF ]] && { echo 'RMDir "$INSTDIR\sections\RTF"'; echo 'RMDir "$INSTDIR\sections"'; continue; }
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
  done
} > "$stage-unfiles.nsh"
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -DVERSION="$version" -DSTAGE="$root/$stage" -DICON="$root/build/win64/shell/tarumina.ico" \
  -DOUTFILE="$root/dist/tarumina-$version-win64-setup.exe" -DSIZE_KB="$size_kb" \
  packaging/windows/installer.nsi
ls -l "dist/tarumina-$version-win64-setup.exe"
step_done

if $run_tests; then
  step "ctest under Wine (offscreen)"
  ctest --test-dir build/win64 --output-on-failure -j "$jobs"
  step_done
  step "the zip's program and the installer under Wine on Xvfb"
  packaging/windows/check-windows.sh "dist/tarumina-$version-win64.zip" \
    "dist/tarumina-$version-win64-setup.exe" build/win64/screens
  step_done
fi
echo "== Windows build: $(( $(date +%s) - total_start )) s in all"
