#!/bin/sh
# Plays a battle in a real window on a virtual display with a stream of keys and clicks, and checks
# that the game's memory stays flat: it may grow by less than MOST_MIB between the end of the
# first minute and the end of the run.
#
#     window_input.sh WENDREL WORK [SECONDS]
#
# The pointer walks the party and opens and closes the battle's menu, and F6 and Escape open and
# close the system menu, as fast as xdotool sends them.
set -u
game=$(readlink -f "$1")
work=$2
seconds=${3:-240}
most_mib=${MOST_MIB:-8}
settle_seconds=60

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "window input: $tool is not installed"
        exit 2
    fi
done

if [ -z "${WENDREL_ON_DISPLAY:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    WENDREL_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$game" "$work" "$seconds"
fi

export HOME="$work/home"
mkdir -p "$HOME"
cd "$work" || exit 1
"$game" dungeon >game.log 2>&1 &
first=$!

# The first process and the one that it started again.
games() {
    pgrep -x -f "$game dungeon"
}

resident_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null
}

# The language list's "Next" starts the game again in a new process, whose launcher's "Start the
# Game" is its default button: the game is the one that holds a battle's memory.
pid=""
for second in $(seq 1 90); do
    sleep 1
    [ $((second % 3)) -eq 0 ] && xdotool key Return 2>/dev/null
    for game_pid in $(games); do
        [ "$(resident_kib "$game_pid")" -gt 200000 ] 2>/dev/null && pid=$game_pid
    done
    [ -n "$pid" ] && break
done
if [ -z "$pid" ]; then
    echo "window input: FAILED, the battle did not come"
    tail -n 20 game.log
    exit 1
fi
sleep 5

started=$(date +%s)
settled=""
while [ $(($(date +%s) - started)) -lt "$seconds" ]; do
    xdotool mousemove 700 400 mousemove 900 500 click --delay 5 3 mousemove 800 450 \
        click --delay 5 1 key --delay 5 F6 Escape 2>/dev/null
    if [ -z "$settled" ] && [ $(($(date +%s) - started)) -ge $settle_seconds ]; then
        settled=$(resident_kib "$pid")
        echo "window input: $(($settled / 1024)) MiB after ${settle_seconds} s"
    fi
done
last=$(resident_kib "$pid")
for game_pid in $(games) $first; do
    kill "$game_pid" 2>/dev/null
done
if [ -z "$last" ] || [ -z "$settled" ]; then
    echo "window input: FAILED, the game ended during the run"
    tail -n 20 game.log
    exit 1
fi
growth=$(((last - settled) / 1024))
echo "window input: $((last / 1024)) MiB after $seconds s, grown by $growth MiB"
if [ "$growth" -ge "$most_mib" ]; then
    echo "window input: FAILED, more than $most_mib MiB"
    exit 1
fi
echo "window input: passed"
