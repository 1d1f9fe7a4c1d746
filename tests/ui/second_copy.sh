#!/bin/sh
# While one copy of the program holds the table, a second copy must end at once, silently.
set -u
program=$1
work=$(mktemp -d)
first=""
cleanup() {
    [ -n "$first" ] && kill "$first" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$program" "$work/dravik"

"$work/dravik" >/dev/null 2>&1 &
first=$!
tries=0
until [ -e "$XDG_RUNTIME_DIR/dravik.lock" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then echo "the first copy never took its lock"; exit 1; fi
    sleep 0.1
done

output=$(timeout 20 "$work/dravik" 2>&1)
status=$?
if [ $status -ne 0 ]; then echo "the second copy ended with $status"; exit 1; fi
if [ -n "$(echo "$output" | grep -v XDG_RUNTIME_DIR)" ]; then echo "the second copy said: $output"; exit 1; fi
if ! kill -0 "$first" 2>/dev/null; then echo "the first copy is gone"; exit 1; fi
