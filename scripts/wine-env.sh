# Sourced by the scripts that run Windows programs under Wine: one prefix
# inside the build folder and one wineserver kept alive for the whole run,
# so that each test process starts fast.
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
fi
/usr/lib/wine/wineserver -p 2>/dev/null || true
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
