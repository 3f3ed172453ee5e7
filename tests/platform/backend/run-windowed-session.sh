#!/bin/sh
# Plays a scripted session in the desktop window on the display it is given, in a fresh folder
# (the script's relative screenshot names land there, with the game's data folder beside them),
# then checks the screenshots with the SessionScreenshots test of the backend test program.
#   run-windowed-session.sh PENNFOLD SCRIPT WORK_FOLDER CHECKER
set -e
pennfold=$1
script=$2
work=$3
checker=$4
rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
"$pennfold" --script "$script" --data-dir "$work/data" --seed 1 --window 540x1170
PENNFOLD_SESSION_SHOTS="$work" "$checker" --gtest_filter='SessionScreenshots.*'
