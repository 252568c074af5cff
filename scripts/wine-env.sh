# Sourced by the scripts that run Windows programs under Wine, and by hand
# before running one: the environment of the `windows` test preset (one
# prefix inside the build folder, no debug output, no display, so that
# messages go to standard error), and one wineserver kept alive until the
# shell exits, so that each program starts fast.
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
orvo_wine_prefix_script="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/wine-prefix.sh"
sh "$orvo_wine_prefix_script" start || true
trap 'sh "$orvo_wine_prefix_script" stop' EXIT
