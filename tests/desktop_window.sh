#!/usr/bin/env bash
# The desktop program end to end in a real window: a virtual X server
# (xvfb-run), keys and text sent with xdotool, windows measured with xwininfo.
# Checks window names, sizes, positions, the settings written and the exit
# status. With VENDRAL_SCREENSHOTS set to a folder, a screenshot of each
# window is saved there.
# Arguments: the build folder and the source folder. Exit 77: skipped.
set -u

if [ "${1:-}" != "--inside-x" ]; then
    build=${1:?build folder}
    src=${2:?source folder}
    program="$build/vendral"
    if [ ! -x "$program" ]; then
        echo "skip: $program was not built"
        exit 77
    fi
    for tool in xvfb-run Xvfb xauth xdotool xwininfo python3; do
        if ! command -v "$tool" >/dev/null; then
            echo "skip: $tool is not installed"
            exit 77
        fi
    done
    if ! ldd "$program" | grep -q libfltk; then
        echo "skip: vendral was built without FLTK (terminal form only)"
        exit 77
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Most checks on a 1024 x 768 screen, the message box's limits on a small one.
    timeout 70 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside-x "$build" "$src" "$work" 1024x768
    status=$?
    if [ ! -e "$work/no-server" ]; then
        timeout 40 xvfb-run -a -s "-screen 0 800x600x24" bash "$0" --inside-x "$build" "$src" "$work" 800x600
        small=$?
        [ "$status" -ne 0 ] || status=$small
    fi
    # xvfb-run reports a failure of its own after a server that died early.
    [ -e "$work/no-server" ] && exit 77
    exit "$status"
fi

build=$2
src=$3
# shellcheck source=desktop_common.bash
source "$src/tests/desktop_common.bash"
work=$4
screen=$5
program="$build/vendral"
# xvfb-run goes on to run us even when its server did not come up.
if ! timeout 10 xwininfo -root >/dev/null 2>&1; then
    echo "skip: the virtual X server did not start"
    touch "$work/no-server"
    exit 77
fi
export VENDRAL_SETTINGS_DIR="$work/settings"
# The toolkit's system libraries keep caches until exit; only our leaks count.
export LSAN_OPTIONS="suppressions=$src/tests/desktop_window.supp:print_suppressions=0"
marc8="$src/testdata/pymarc-marc8.dat"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# wait_window NAME: the id of the visible window whose name is exactly NAME.
wait_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# geometry ID: "WIDTHxHEIGHT+X+Y STATE" of a window.
geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State:/ { s = $NF }
        END { printf "%sx%s+%s+%s %s\n", w, h, x, y, s }'
}

screenshot() {
    if [ -n "${VENDRAL_SCREENSHOTS:-}" ] && command -v import >/dev/null; then
        import -window root "$VENDRAL_SCREENSHOTS/$1.png"
    fi
}

# finish PID WHAT: waits (at most 10 s) for the program to end; its status.
finish() {
    local i
    for i in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then
        fail "$2: the program did not end"
        kill "$1"
    fi
    wait "$1"
}

# wm_close ID: the close request a window manager's close button sends.
wm_close() {
    python3 "$src/tests/desktop_wm_close.py" "$1" || fail "could not send the close request"
}

key() {
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key --clearmodifiers "$2"
}

# perform MAIN: chooses Perform in the main window and sets message to the
# message box that answers it, or to "" when none came. A window that has
# just appeared may lose the first key on a loaded machine, so the key is
# sent again (at most three times) while no answer has come.
perform() {
    local attempt
    message=
    for attempt in 1 2 3; do
        key "$1" alt+p
        message=$(timeout 5 xdotool search --sync --onlyvisible --name "^Vendral\$" 2>/dev/null | head -n 1)
        [ -n "$message" ] && return 0
    done
    return 1
}

# start INI WHAT: starts the program on INI; sets pid and main. False when
# the main window did not appear.
start() {
    "$program" -i "$1" &
    pid=$!
    main=$(wait_window "Vendral program for demonstration")
    [ -n "$main" ] && return 0
    fail "the main window did not appear ($2)"
    return 1
}

# start_and_perform INI WHAT: starts the program on INI and chooses Perform;
# sets pid, main and message. False when the main window did not appear;
# message is empty when no message box came.
start_and_perform() {
    message=
    start "$1" "$2" || return 1
    perform "$main" || fail "no message ($2)"
}

# box_geometry: w, h, x and y of the message box.
box_geometry() {
    read -r w h x y <<<"$(geometry "$message" | sed 's/[x+]/ /g' | cut -d' ' -f1-4)"
}

# The 800 x 600 screen: an existing file whose path is near the longest
# allowed. Its message is taller than the screen, yet the box stays on it,
# the text scrolls, and OK (centred, its lower edge 20 pixels above the
# box's) can be clicked.
small_screen() {
    local long="$work/small" file ini="$work/cfg/small.ini" before after status
    while [ ${#long} -lt 3990 ]; do long="$long/$(printf 'd%.0s' $(seq 200))"; done
    long="${long:0:4040}"
    file="$long/x.mrc"
    if ! mkdir -p "$long" "$work/cfg" || ! cp "$marc8" "$file"; then
        fail "could not make the long path"
        return
    fi
    printf '[File]\nName=%s\nType=1\n' "$file" >"$ini"
    start_and_perform "$ini" "long existing path" || return
    if [ -n "$message" ]; then
        box_geometry
        { [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 800 ] && [ $((y + h)) -le 600 ]; } ||
            fail "the message box leaves the 800 x 600 screen: $(geometry "$message")"
        screenshot small-message
        if command -v import >/dev/null; then
            xdotool mousemove $((x + w / 2)) $((y + h / 3))
            sleep 0.3
            before=$(import -window "$message" rgb:- 2>/dev/null | md5sum)
            xdotool click 5 click 5 click 5
            for _ in $(seq 20); do
                sleep 0.1
                after=$(import -window "$message" rgb:- 2>/dev/null | md5sum)
                [ "$before" = "$after" ] || break
            done
            [ "$before" != "$after" ] || fail "the long message does not scroll"
        fi
        xdotool mousemove $((x + w / 2)) $((y + h - 33)) click 1
        for _ in $(seq 30); do
            [ -n "$(xdotool search --onlyvisible --name '^Vendral$' 2>/dev/null)" ] || break
            sleep 0.1
        done
        if [ -n "$(xdotool search --onlyvisible --name '^Vendral$' 2>/dev/null)" ]; then
            fail "OK is not where it can be clicked: $(geometry "$message")"
            key "$message" Return
        fi
    fi
    finish "$pid" "long existing path"
    status=$?
    [ "$status" -eq 0 ] || fail "long existing path: exit status $status"
    [ "$(ini_value "$ini" Name)" = "$file" ] || fail "[File] Name lost the long existing path"
}

if [ "$screen" = 800x600 ]; then
    small_screen
    [ "$failures" -eq 0 ] || exit 1
    echo "desktop_window ($screen): all checks passed"
    exit 0
fi

# 1. Perform: the stored type is carried, the file surveyed, the message shown.
ini="$work/cfg/v.ini"
mkdir -p "$work/cfg"
printf '[File]\nName=\nType=2\n' >"$ini"
if start "$ini" "Perform"; then
    # 428 x 255 client area below a 25-pixel menu bar, centred on 1024 x 768.
    [ "$(geometry "$main")" = "428x280+298+244 IsViewable" ] || fail "main window: $(geometry "$main")"
    key "$main" Escape
    wm_close "$main"
    sleep 0.3
    [ "$(geometry "$main")" = "428x280+298+244 IsViewable" ] || fail "Escape or the close request closed the main window"
    timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool type --delay 2 "$marc8"
    screenshot main
    perform "$main"
    if [ -z "$message" ]; then
        fail "no message after Perform"
    else
        splash=$(wait_window "Vendral program")
        [ -n "$splash" ] || fail "the progress window did not appear"
        [ -z "$splash" ] || [ "$(geometry "$splash")" = "339x223+342+272 IsViewable" ] ||
            fail "progress window: $(geometry "$splash")"
        # A hidden window is gone from the screen (the toolkit unmaps or destroys it).
        [ -z "$(xdotool search --onlyvisible --name '^Vendral program for demonstration$' 2>/dev/null)" ] ||
            fail "the main window was not hidden"
        [ "$(ini_value "$ini" Name)" = "$marc8" ] || fail "[File] Name is [$(ini_value "$ini" Name)]"
        [ "$(ini_value "$ini" Type)" = "2" ] || fail "[File] Type is [$(ini_value "$ini" Type)]"
        screenshot message
        key "$message" Return
    fi
fi
finish "$pid" "Perform"
status=$?
[ "$status" -eq 0 ] || fail "Perform: exit status $status"

# 2. Perform with no name: the message, the main window stays; then Exit.
ini="$work/cfg/empty.ini"
if start_and_perform "$ini" "empty name"; then
    if [ -n "$message" ]; then
        # The message box, unlike the forms, may be closed like any window.
        wm_close "$message"
        sleep 0.3
        [ -z "$(xdotool search --onlyvisible --name '^Vendral$' 2>/dev/null)" ] ||
            fail "the message box did not close on the close request"
    fi
    [ "$(geometry "$main" | cut -d' ' -f2)" = "IsViewable" ] || fail "the main window went after the message"
    key "$main" alt+x
fi
finish "$pid" "Exit"
status=$?
[ "$status" -eq 0 ] || fail "Exit: exit status $status"
[ ! -e "$ini" ] || fail "the settings file was written without a name"

# 3. A long path that cannot be opened: the message box stays on the
# 1024 x 768 screen (the text wraps, the box grows downwards), its OK button
# closes it, and the program ends with status 1.
ini="$work/cfg/long.ini"
long="$work/missing"
while [ ${#long} -lt 600 ]; do long="$long/$(printf 'm%.0s' $(seq 60))"; done
long="${long:0:619}.mrc"
printf '[File]\nName=%s\nType=1\n' "$long" >"$ini"
if start_and_perform "$ini" "long path"; then
    if [ -n "$message" ]; then
        box_geometry
        { [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]; } ||
            fail "the message box leaves the screen: $(geometry "$message")"
        [ "$h" -gt 100 ] || fail "the long message did not wrap: $(geometry "$message")"
        screenshot long-message
        key "$message" Return
    fi
fi
finish "$pid" "long path"
status=$?
[ "$status" -eq 1 ] || fail "a file that cannot be opened: exit status $status, expected 1"
[ "$(ini_value "$ini" Name)" = "$long" ] || fail "[File] Name lost the long path"

# 4. Settings that cannot be saved (-i names a folder): a message box says so
# before the survey begins; the verdict follows and sets the status.
if start "$work/cfg" "settings not saved"; then
    timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool type --delay 2 "$marc8"
    if ! perform "$main"; then
        fail "no message (settings not saved)"
    else
        [ -z "$(xdotool search --onlyvisible --name '^Vendral program$' 2>/dev/null)" ] ||
            fail "the survey began before the settings message"
        screenshot settings-message
        key "$message" Return
        [ -n "$(wait_window "Vendral program")" ] || fail "no progress window after the settings message"
        verdict=$(wait_window "Vendral")
        if [ -z "$verdict" ]; then
            fail "no verdict after the settings message"
        else
            key "$verdict" Return
        fi
    fi
fi
finish "$pid" "settings not saved"
status=$?
[ "$status" -eq 0 ] || fail "settings not saved: exit status $status"

[ "$failures" -eq 0 ] || exit 1
echo "desktop_window ($screen): all checks passed"
