#!/usr/bin/env bash
# Runs the dots-per-inch test at 120, 144 and 192 dpi: in one Wine prefix
# of its own, made afresh, whose logical resolution (the registry's
# LogPixels) is set before each run and taken by a new Wine session.
#
# Usage: dpi.sh WINE_RUN PREFIX TEST.exe
set -euo pipefail
wine_run=$1
prefix=$2
test=$3
. "$(dirname "${BASH_SOURCE[0]}")/fresh-prefix.sh"
fresh_prefix "$prefix"
status=0
for dpi in 120 144 192; do
    "$wine_run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    # The registry is written out as the session ends; the next one reads
    # the new resolution.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    echo "--- $dpi dpi"
    "$wine_run" "$prefix" "$test" || status=1
done
end_prefix
exit $status
