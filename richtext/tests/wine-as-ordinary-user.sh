#!/bin/sh
# Runs a Windows test program under Wine as an ordinary user (nobody) when started by root, in a Wine
# prefix of its own: Wine keeps a file's read-only attribute as its mode, which the kernel does not
# hold against root. An ordinary user runs it as it is.
# Usage: wine-as-ordinary-user.sh WINE PROGRAM.exe [ARGUMENTS...]
set -e
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
home=$(mktemp -d /tmp/wine-nobody.XXXXXX)
trap 'rm -rf "$home"' EXIT
chown 65534:65534 "$home"
as_nobody() {
  setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all \
    env HOME="$home" USER=nobody WINEPREFIX="$home/prefix" WINEDEBUG=-all "$@"
}
as_nobody wineboot --init >/dev/null 2>&1
as_nobody wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
as_nobody wineserver --wait
status=0
as_nobody "$@" || status=$?
as_nobody wineserver --kill 2>/dev/null || true
exit $status
