#!/bin/sh
# Writes the README's screenshots into docs/screenshots/: the home screen, a board early and one
# late in the level set, the win screen, the revive popup, the pause popup, the debug panel, the
# board on a screen with notch insets, two tutorial steps, the desktop advertisements (the home
# banner, an interstitial), the chest screens, the shop, the desktop store's dialog and a purchase
# reward. The game plays scripted sessions headless (the frames are drawn off-screen exactly as the
# window shows them), each on a fresh data folder with a fixed seed, so the pictures come out the
# same every time.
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

# session NAME [OPTION...]: plays scripts/docs/NAME.txt in the work folder, where its screenshots
# land, with the game's options given after the name. A scripts/docs/NAME.save.json is the
# player's save file the session starts from (the levels completed and the tutorials seen so far);
# without one the session starts as a new player.
session() {
    name=$1
    shift
    mkdir -p "$work/$name/data"
    if [ -f "$root/scripts/docs/$name.save.json" ]; then
        cp "$root/scripts/docs/$name.save.json" "$work/$name/data/Data_UserData"
    fi
    (cd "$work/$name" && "$pennfold" --headless --script "$root/scripts/docs/$name.txt" \
        --data-dir "$work/$name/data" --seed 1 "$@" > "$work/$name/log.txt" 2>&1) || {
        echo "screenshots.sh: session $name failed:" >&2
        tail -n 20 "$work/$name/log.txt" >&2
        exit 1
    }
    mkdir -p "$out"
    for shot in "$work/$name"/*.png; do
        [ -f "$shot" ] || continue
        cp "$shot" "$out/"
        echo "wrote docs/screenshots/$(basename "$shot")"
    done
}

session win-session
session board-early-session
session board-late-session
session revive-session
session pause-session
session debug-session
session safe-area-session --safe-area 120,60
session tutorial-session
session lock-session
session ads-session
session chest-session
session shop-session
# The same device on a fresh save: the store's receipts carried over, the save file not.
mkdir -p "$work/shop-restore-session/data"
cp "$work/shop-session/data/store-receipts.json" "$work/shop-restore-session/data/"
session shop-restore-session
