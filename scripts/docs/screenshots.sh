#!/bin/sh
# Writes the README's screenshots into docs/screenshots/: the home screen, a board early and one
# late in the level set, the win screen, the revive popup and the pause popup. The game plays
# scripted sessions headless (the frames are drawn off-screen exactly as the window shows them),
# each on a fresh data folder with a fixed seed, so the pictures come out the same every time.
#
#   scripts/docs/screenshots.sh [BUILD_DIR]     (default: build/look; the game must be built there)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/look"}
case "$build" in
    /*) ;;
    *) build="$root/$build" ;;
esac
pennfold="$build/app/pennfold"
if [ ! -x "$pennfold" ]; then
    echo "screenshots.sh: no game at $pennfold (build it first: cmake --build $build --target pennfold)" >&2
    exit 2
fi
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# session NAME [LEVEL]: plays scripts/docs/NAME.txt in the work folder, where its screenshots land.
# With LEVEL, the data folder starts with a save record in which the level before it is completed,
# so that Play opens LEVEL.
session() {
    mkdir -p "$work/$1/data"
    if [ -n "${2:-}" ]; then
        printf '{"_levelUserData":{"_levelSaveDatas":[{"_levelIndex":%d,"_isCompleted":true}]}}\n' $(($2 - 2)) \
            > "$work/$1/data/Data_UserData"
    fi
    (cd "$work/$1" && "$pennfold" --headless --script "$root/scripts/docs/$1.txt" --data-dir "$work/$1/data" \
        --seed 1 > "$work/$1/log.txt" 2>&1) || {
        echo "screenshots.sh: session $1 failed:" >&2
        tail -n 20 "$work/$1/log.txt" >&2
        exit 1
    }
    mkdir -p "$out"
    for shot in "$work/$1"/*.png; do
        cp "$shot" "$out/"
        echo "wrote docs/screenshots/$(basename "$shot")"
    done
}

session win-session
session board-early-session 7
session board-late-session 30
session revive-session
session pause-session
