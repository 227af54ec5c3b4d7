#!/usr/bin/env bash
# Runs the Win32 output window's portrait test on a display of its own,
# 1080 x 1920, in one Wine prefix of its own, made afresh: Wine takes the
# screen's size from the display its session starts on.
#
# Usage: portrait.sh WINE_RUN PREFIX TEST.exe
set -euo pipefail
wine_run=$1
prefix=$2
test=$3
. "$(dirname "${BASH_SOURCE[0]}")/fresh-prefix.sh"
fresh_prefix "$prefix"
status=0
xvfb-run -a -s "-screen 0 1080x1920x24 -nolisten tcp" \
    "$wine_run" "$prefix" "$test" --gtest_filter='*Portrait*' || status=$?
end_prefix
exit $status
