#!/bin/sh
# A logout or a shutdown sends the game SIGTERM: it must end as its Exit ends it. The real game is
# started on a virtual display past the launcher, sent the signal once its window is up, and must
# then have ended by itself, with its running mark cleared and its folder's lock let go.
#
#     end_by_signal.sh WENDREL WORK
#
# Without xvfb-run, xdotool or flock the test is skipped (exit 77).
set -u
game=$1
work=$2

for tool in xvfb-run xdotool flock; do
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

export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR
settings="$HOME/.config/TarkelWorks/wendrel_4.conf"
lock="$HOME/Documents/TarkelWorks/wendrel_4/wendrel_4.lock"
# The language is chosen already, so that the game does not start itself anew in a new process.
mkdir -p "$(dirname "$settings")"
printf '[main]\nLanguage=dword:1033\nConnectNetwork=dword:0\n' >"$settings"
cd "$work" || exit 1

"$game" >game.log 2>&1 &
pid=$!

# The running mark is set once the launcher has been passed and the window is opened.
running=0
for second in $(seq 1 90); do
    sleep 1
    if grep -q '^SafetyQuit=dword:1' "$settings"; then
        running=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    # The launcher's "Start the Game" is its default button; keys go where the pointer is.
    if [ $((second % 3)) -eq 0 ]; then
        xdotool mousemove 640 400 key Return 2>/dev/null
    fi
done
if [ $running -ne 1 ]; then
    echo "the game did not get past its launcher"
    kill "$pid" 2>/dev/null
    tail -n 20 game.log
    exit 1
fi
sleep 3

kill -TERM "$pid"
ended=0
for tenth in $(seq 1 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
        ended=1
        break
    fi
    sleep 0.1
done
if [ $ended -ne 1 ]; then
    echo "the game did not end within 30 s of SIGTERM"
    kill -KILL "$pid" 2>/dev/null
    exit 1
fi
wait "$pid"
status=$?

failed=0
[ $status -eq 0 ] || { echo "the game ended with $status"; failed=1; }
grep -q '^SafetyQuit=dword:0' "$settings" || { echo "the running mark stayed:"; cat "$settings"; failed=1; }
flock -n "$lock" true || { echo "the lock is still held"; failed=1; }
[ $failed -eq 0 ] && echo "SIGTERM ended the game as Exit does"
[ $failed -eq 0 ] || tail -n 20 game.log
exit $failed
