#!/bin/sh
# Runs a command on a virtual X display; exit 77 (ctest's skip) when xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (Debian xvfb): skipped"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" env PENNFOLD_DISPLAY_TEST=1 "$@"
