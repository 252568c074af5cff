#!/bin/sh
# The CTest fixture around the Windows tests under Wine:
#   wine-prefix.sh start   make the prefix ($WINEPREFIX) ready and keep one
#                          wineserver running, so that each test starts fast
#   wine-prefix.sh stop    end that wineserver and Wine's services
# Wine's services are started here with their output going nowhere: started
# by the first test instead, they would hold that test's output open and
# CTest would wait for them until the test's time limit.
set -u
server=/usr/lib/wine/wineserver
case "${1:-}" in
  start)
    if [ -n "${WINEPREFIX:-}" ]; then mkdir -p "$WINEPREFIX" || exit 1; fi
    "$server" -p >/dev/null 2>&1
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 </dev/null
    ;;
  stop)
    "$server" -k >/dev/null 2>&1
    exit 0
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
