#!/bin/sh
# Runs a test program as an ordinary user (nobody) when started by root, so that file modes are
# refused by the kernel itself rather than by dropped capabilities; an ordinary user runs it as it is.
set -e
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
exec setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all "$@"
