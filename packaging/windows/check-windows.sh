#!/usr/bin/env bash
# The Windows build as a user meets it, under Wine on Xvfb with a window manager:
#  1. the zip's program, unpacked into a folder with a Cyrillic name, started there and walked through
#     the whole route by keys alone; screenshots show the round key window, section 1 with its text
#     and the finish window; an edit of section 1 saved lands in the zip's own RTF\punkt1.rtf;
#  2. the installer run silently (/S) for the current user: the program, its sections, the Start menu
#     entry and the entry in the list of programs with the version are there; the installed program
#     saves an edit into the user's own %APPDATA%\tarumina; the silent uninstaller removes the
#     program and leaves the user's saved section.
# Usage: check-windows.sh ZIP SETUP OUTDIR   (screenshots and logs go into OUTDIR)
set -euo pipefail
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
zip=$(realpath "$1") setup=$(realpath "$2") out=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
rm -rf "$out" && mkdir -p "$out" && out=$(realpath "$out")
export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEARCH=win64
wine_user_dir() { echo "$WINEPREFIX/drive_c/users/$(id -un)"; }
fail() { echo "check-windows: FAIL: $*" >&2; import -window root "$out/failure.png" 2>/dev/null || true; exit 1; }

# Keys are typed on the US layout: xdotool types a letter the layout lacks (Cyrillic) by remapping a
# key on the fly, which Wine's keyboard does not follow reliably. So the edits are Latin words, and
# the practice test gets a Latin letter in each box (wrong answers: the route goes on all the same).
openbox >/dev/null 2>&1 &
wm=$!
app=
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT

echo "-- Wine prefix"
wineboot --init >/dev/null 2>&1
wineserver --wait
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# The free faces the windows fall back on where Arial, Times New Roman, MS Sans Serif and Bookman
# Old Style are missing (Wine has none of them): the same metrics as on Linux.
cp /usr/share/fonts/truetype/liberation/Liberation{Sans,Serif}-*.ttf \
   /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyrebonum-*.otf "$WINEPREFIX/drive_c/windows/Fonts/"

# The program's windows: visible top-level windows of tarumina.exe, by title.
titles() {
  local w
  for w in $(xdotool search --onlyvisible --class tarumina.exe 2>/dev/null); do
    xdotool getwindowname "$w" 2>/dev/null || true
  done
}
key_title() { titles | grep -m1 'ТАРУМИНА' || true; }
# Waits up to $2 seconds for a window titled exactly $1; prints nothing, fails on time-out.
wait_for_title() {
  local i
  for (( i = 0; i < $2 * 4; ++i )); do
    titles | grep -qxF -- "$1" && return 0
    sleep 0.25
  done
  fail "no window «$1» (windows: $(titles | tr '\n' '|'))"
}
wait_gone() {
  local i
  for (( i = 0; i < $2 * 4; ++i )); do
    titles | grep -qxF -- "$1" || return 0
    sleep 0.25
  done
  fail "window «$1» did not close"
}
# The station window open now: a window that is not the key window.
station_title() { titles | grep -v 'ТАРУМИНА' | grep -v '^\s*$' | head -1 || true; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

# The "Выход" button's place in the 480 x 480 key window, for telling whether it holds the focus.
exit_crop() { # screenshot -> crop file
  local geometry x y
  geometry=$(xdotool getwindowgeometry "$(xdotool search --onlyvisible --name 'ТАРУМИНА' | head -1)")
  x=$(sed -n 's/.*Position: \([0-9]*\),.*/\1/p' <<<"$geometry")
  y=$(sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p' <<<"$geometry")
  convert "$1" -crop "124x36+$(( x + 175 ))+$(( y + 391 ))" +repage "$2"
}
focus_on_exit() {
  import -window root "$out/now.png"
  exit_crop "$out/now.png" "$out/exit-now.png"
  [[ $(compare -metric AE "$out/exit-focused.png" "$out/exit-now.png" null: 2>&1 || true) == 0 ]]
}
# Whether a part of the screen shows something (text, a picture) rather than one flat colour.
has_content() { # png geometry
  local spread
  spread=$(convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }'
}

sections=("Экскурс (из истории русской фонетики)" 'Тезаурус ("замечательный" словарик)' "Интенция"
          "Звуковой дискурс" "Весёлые переменки (материалы для занимательного повторения)"
          "Прочтите! Это интересно!" "Творческий проект")

# Starts tarumina.exe in folder $1 and waits for the key window, passing the introduction by Enter.
start_program() {
  (cd "$1" && exec wine tarumina.exe) >"$out/program.log" 2>&1 &
  app=$!
  local i
  for (( i = 0; i < 120; ++i )); do
    [[ -n $(key_title) ]] && break
    # The introduction is the window with "OK"; Enter presses it. The splash takes no keys.
    if [[ -n $(titles) ]]; then
      import -window root "$out/$2-introduction.png"
      key Return
    fi
    sleep 0.5
  done
  [[ -n $(key_title) ]] || fail "the key window did not come up"
  sleep 1
  import -window root "$out/$2-key.png"
  # The key window is round: its corner shows the desktop (black), its middle the key.
  local geometry x y
  geometry=$(xdotool getwindowgeometry "$(xdotool search --onlyvisible --name 'ТАРУМИНА' | head -1)")
  x=$(sed -n 's/.*Position: \([0-9]*\),.*/\1/p' <<<"$geometry")
  y=$(sed -n 's/.*Position: [0-9]*,\([0-9]*\).*/\1/p' <<<"$geometry")
  [[ $(convert "$out/$2-key.png" -format "%[hex:p{$(( x + 4 )),$(( y + 4 ))}]" info:) == 000000* ]] ||
    fail "the key window's corner is not the desktop (not round)"
  has_content "$out/$2-key.png" "300x300+$(( x + 90 ))+$(( y + 90 ))" || fail "the key window is blank"
  exit_crop "$out/$2-key.png" "$out/exit-focused.png" # "Выход" holds the focus at start
}

# Opens the next station from the key window by keys: Tab from "Выход" to it, Enter.
open_station() {
  focus_on_exit || fail "station $1: «Выход» does not hold the focus in the key window"
  key Tab
  key Return
}

# Section 1: type at the start of the text, save by Tab and Enter on "Сохранить изменения", close.
edit_and_save_section1() { # edit-text file-to-check screenshot-name
  wait_for_title "${sections[0]}" 30
  sleep 1
  import -window root "$out/$3.png"
  has_content "$out/$3.png" "700x400+290+300" || fail "section 1 shows no text"
  xdotool type --delay 150 "$1"
  key Tab
  key Return
  sleep 1
  grep -q "$1" "$2" || fail "the edit «$1» did not reach $2"
  key Tab
  key Return
  wait_gone "${sections[0]}" 10
}

walk_route() { # folder of the section files the program works in
  edit_and_save_section1 "StickEdit" "$1/RTF/punkt1.rtf" zip-section1
  for k in 2 3 4 5 6 7; do
    open_station $k
    wait_for_title "${sections[k-1]}" 30
    key Tab
    key Tab
    key Return
    wait_gone "${sections[k-1]}" 10
  done
  # The practice test: a letter typed into each of the twenty boxes (each passes the focus on), then
  # Enter on "Записать результат".
  open_station 8
  sleep 2
  practice=$(station_title)
  [[ -n $practice ]] || fail "station 8: no practice test window"
  for _ in $(seq 20); do key a; done
  import -window root "$out/zip-practice.png"
  key Return
  wait_gone "$practice" 5
  # The control test: Tab on through its boxes and groups, Space on each (which only chooses), until
  # Space on its button records the result and closes the window.
  open_station 9
  sleep 2
  control=$(station_title)
  [[ -n $control ]] || fail "station 9: no control test window"
  for _ in $(seq 60); do
    titles | grep -qxF -- "$control" || break
    key Tab
    key space
  done
  wait_gone "$control" 5
  # The finish window: look, then the window system's close command.
  open_station 10
  sleep 2
  finish=$(station_title)
  [[ -n $finish ]] || fail "station 10: no finish window"
  import -window root "$out/zip-finish.png"
  has_content "$out/zip-finish.png" "500x300+390+360" || fail "the finish window is blank"
  key alt+F4
  wait_gone "$finish" 10
  # The route is closed: "Выход" ends the program.
  focus_on_exit || fail "after the route «Выход» does not hold the focus"
  import -window root "$out/zip-route-closed.png"
  key Return
  for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.5; done
  kill -0 "$app" 2>/dev/null && fail "the program did not end on «Выход»"
  app=
}

echo "-- the zip, unpacked into a folder with a Cyrillic name"
stick="$out/Флешка"
mkdir -p "$stick"
unzip -q "$zip" -d "$stick"
folder=$(echo "$stick"/tarumina-*-win64)
start_program "$folder" zip
open_station 1
walk_route "$folder"
echo "   walked; screenshots: $out/zip-*.png"

echo "-- the installer, silently for the current user"
wine "$setup" /S
wineserver --wait
installed="$(wine_user_dir)/AppData/Local/Programs/Tarumina"
[[ -f $installed/tarumina.exe ]] || fail "no $installed/tarumina.exe"
[[ -f $installed/sections/RTF/punkt7.rtf ]] || fail "no shipped sections in $installed/sections/RTF"
[[ ! -e $installed/RTF ]] || fail "the installed program has an RTF folder beside it"
menu="$(wine_user_dir)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tarumina.lnk"
[[ -f $menu ]] || fail "no Start menu entry $menu"
version=$(basename "$setup" | sed -n 's/^tarumina-\(.*\)-win64-setup.exe$/\1/p')
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarumina' /v DisplayVersion \
  2>/dev/null | tr -d '\r' | grep -q "REG_SZ *$version$" || fail "no list-of-programs entry with version $version"
shipped_before=$(sha256sum "$installed/sections/RTF/punkt1.rtf")

echo "-- the installed program saves into the user's own folder"
user_sections="$(wine_user_dir)/AppData/Roaming/tarumina/RTF"
start_program "$installed" installed
open_station 1
edit_and_save_section1 "PupilEdit" "$user_sections/punkt1.rtf" installed-section1
[[ $(sha256sum "$installed/sections/RTF/punkt1.rtf") == "$shipped_before" ]] || fail "a shipped section was written"
focus_on_exit || fail "«Выход» does not hold the focus"
key Return
for _ in $(seq 40); do kill -0 "$app" 2>/dev/null || break; sleep 0.5; done
app=
[[ $(ls "$user_sections" | wc -l) == 7 ]] || fail "the user's folder lacks sections"

echo "-- the uninstaller, silently"
wine "$installed/uninstall.exe" /S
for _ in $(seq 60); do [[ -e $installed/tarumina.exe ]] || break; sleep 0.5; done
wineserver --wait
[[ ! -e $installed ]] || fail "the uninstaller left $(find "$installed" | head -5 | tr '\n' ' ')"
[[ ! -e $menu ]] || fail "the uninstaller left the Start menu entry"
grep -q PupilEdit "$user_sections/punkt1.rtf" || fail "the uninstaller took the user's saved section"
if wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarumina' >/dev/null 2>&1; then
  fail "the list-of-programs entry is still there"
fi
echo "check-windows: the zip's route, the installer and the uninstaller work"
