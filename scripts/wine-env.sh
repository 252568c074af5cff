# Sourced by the scripts that run Windows programs under Wine: one prefix
# inside the build folder and one wineserver kept alive for the whole run,
# so that each test process starts fast.
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p 2>/dev/null || true
# Start Wine's own services now, with their output going nowhere: started
# by the first test instead, they would hold its output pipe open and the
# test runner would wait for them forever.
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
