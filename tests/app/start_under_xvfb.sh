#!/bin/sh
# Starts the real game on a virtual display, as a player would: the language is taken, the
# launcher's "Start the Game" is pressed, and the title must be drawn within a minute.
#
#     start_under_xvfb.sh WENDREL WORK
#
# Without xvfb-run, xdotool or ImageMagick's import and convert the test is skipped (exit 77).
set -u
game=$1
work=$2

for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

if [ -z "${WENDREL_ON_DISPLAY:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    WENDREL_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$game" "$work"
fi

# On the display: a home of its own, so that the first start is a player's first start.
export HOME="$work/home"
mkdir -p "$HOME"
cd "$work" || exit 1
"$game" >game.log 2>&1 &
pid=$!

# The title's name is drawn in amber; the dialogs before it have none.
amber_pixels() {
    import -window root screen.png 2>/dev/null || { echo 0; return; }
    count=$(convert screen.png -fuzz 4% -fill '#ff00ff' -opaque '#f6c453' -format %c \
        histogram:info:- 2>/dev/null | grep -i '#ff00ff' | sed 's/:.*//' | tr -d ' ')
    echo "${count:-0}"
}

# Taking a language starts the game again in a new process, so the screen is watched, not the
# first process.
status=1
for second in $(seq 1 90); do
    sleep 1
    if [ "$(amber_pixels)" -gt 2000 ]; then
        echo "the title is drawn after ${second} s"
        status=0
        break
    fi
    # The language list's "Next", then the launcher's "Start the Game": both are default buttons.
    if [ $((second % 3)) -eq 0 ]; then
        xdotool key Return 2>/dev/null
    fi
done
[ $status -eq 0 ] || { cp screen.png last_screen.png; tail -n 20 game.log; }
# The game's processes are those that own its windows, and the first one.
for window_pid in $(xdotool search --name '' getwindowpid %@ 2>/dev/null | sort -u) $pid; do
    kill "$window_pid" 2>/dev/null
done
exit $status
