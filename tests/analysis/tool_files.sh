#!/bin/sh
# The command-line tools refuse, with a message and status 2, any file named to them that is not
# one of ours, and never write over something that is not a regular file. Everything they are
# given lives in a private folder: device nodes are private ones of the null, zero and full
# devices' numbers, made when the tests run as the administrator.
# Usage: tool_files.sh DRAVIK-SIM DRAVIK-ANALYZE SHIPPED-DATA-FOLDER
sim="$1"
analyze="$2"
data="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# expect STATUS TEXT COMMAND...: the command ends with STATUS and, unless TEXT is empty, says
# TEXT on its error output.
expect() {
    want="$1"
    text="$2"
    shift 2
    "$@" >"$dir/out" 2>"$dir/err" </dev/null
    got=$?
    if [ "$got" -ne "$want" ] || { [ -n "$text" ] && ! grep -q -- "$text" "$dir/err"; }; then
        echo "FAILED: $* ended with $got, wanted $want and \"$text\"; it said: $(cat "$dir/err")"
        failed=1
    fi
}

cells() {
    key=1
    while [ "$key" -le 100 ]; do
        printf '%d=%s\r\n' "$key" "$1"
        key=$((key + 1))
    done
}

{ printf '[Soft]\r\n'; cells S; printf '[Pairs]\r\n'; cells Ph; printf '[Hard]\r\n'; cells H; } \
    >"$dir/good.DVS"
sed 's/^37=H/37=Q/' "$dir/good.DVS" >"$dir/q.DVS"
printf 'Shopping list\nmilk = 2\n' >"$dir/junk.txt"
awk 'BEGIN { srand(7); for (i = 0; i < 4096; i++) printf "%c", 1 + int(rand() * 255) }' \
    >"$dir/random.bin"
: >"$dir/empty.DVS"
mkdir "$dir/folder"
mkfifo "$dir/pipe"
printf 'root:x:0:0:root:/root:/bin/bash\n' >"$dir/passwd"
# Our own strategy, grown past the size of any data file.
cp "$dir/good.DVS" "$dir/big.DVS"
truncate -s 200M "$dir/big.DVS"
if mknod "$dir/zero" c 1 5 2>/dev/null && mknod "$dir/full" c 1 7 && mknod "$dir/null" c 1 3; then
    nodes="zero"
else
    echo "device nodes cannot be made here: not tried"
    nodes=""
fi

for file in junk.txt random.bin empty.DVS folder pipe passwd big.DVS missing $nodes; do
    for option in --strategy --count --indexes; do
        expect 2 "$option: .*$dir/$file" "$sim" $option "$dir/$file" --rounds 1000 --threads 1
    done
done
expect 2 'key 37 of \[Hard\] holds "Q"' "$sim" --strategy "$dir/q.DVS" --rounds 1000
expect 2 "shuffle-point" "$sim" --decks 1 --shuffle-point 416 --rounds 1000
expect 2 "shuffle-point" "$sim" --decks 2 --shuffle-point 104 --rounds 1000
expect 2 "shuffle-point takes -1 .* from 0 to 51" "$sim" --shuffle-point -2 --rounds 1000
# An empty name is no file: refused, not taken as none.
expect 2 "--dvs needs a file name" "$analyze" --dvs ""
for option in --strategy --count --indexes --find-indexes --dvs; do
    expect 2 "$option needs a file name" "$sim" $option "" --rounds 1000
done
# What is ours is played.
expect 0 "" "$sim" --strategy "$dir/good.DVS" --count "$data/Hi-Lo.DVC" --rounds 1000 --threads 1
expect 0 "" "$sim" --strategy "$data/Single Deck.DVS" --decks 1 --shuffle-point 51 \
    --rounds 1000 --threads 1

# Writing: a device node, a pipe or a folder is left as it is, and the failure reported.
for target in $nodes null full pipe folder; do
    [ -e "$dir/$target" ] || continue
    expect 1 "not a regular file" "$analyze" --dvs "$dir/$target"
    expect 2 "not a regular file" "$sim" --strategy "$dir/good.DVS" --find-indexes "$dir/$target"
done
[ ! -e "$dir/full" ] || [ -c "$dir/full" ] || { echo "FAILED: the device node was replaced"; failed=1; }
[ -p "$dir/pipe" ] || { echo "FAILED: the pipe was replaced"; failed=1; }
[ -d "$dir/folder" ] || { echo "FAILED: the folder was replaced"; failed=1; }

# A link planted at the name earlier versions wrote through is left alone.
printf 'keep me' >"$dir/victim"
mkdir "$dir/written"
ln -s "$dir/victim" "$dir/written/x.DVS.tmp"
expect 0 "" "$analyze" --dvs "$dir/written/x.DVS"
[ "$(cat "$dir/victim")" = "keep me" ] || { echo "FAILED: the planted link was written through"; failed=1; }
{ [ -f "$dir/written/x.DVS" ] && [ ! -L "$dir/written/x.DVS" ] && grep -q '^\[Hard\]' "$dir/written/x.DVS"; } ||
    { echo "FAILED: no strategy was written"; failed=1; }

# A link that leads out of its folder is refused before the index plays are looked for.
mkdir "$dir/inner"
printf 'far' >"$dir/elsewhere.DVI"
ln -s "$dir/elsewhere.DVI" "$dir/inner/out.DVI"
expect 2 "--find-indexes: .*leads outside" "$sim" --decks 1 --find-indexes "$dir/inner/out.DVI" \
    --samples 1000 --threads 1
[ "$(cat "$dir/elsewhere.DVI")" = "far" ] || { echo "FAILED: written through the link"; failed=1; }
# ... and so is a folder that is not there.
expect 2 "--find-indexes: .*No such file" "$sim" --decks 1 --find-indexes "$dir/none/x.DVI" \
    --samples 1000 --threads 1

# A write that fails, as on a full disk (here a file-size limit, whose signal the tools take
# as a failed write), is reported, leaves the old file whole and no temporary file beside it.
printf 'old' >"$dir/old.DVS"
expect 1 "Cannot save the file" sh -c 'ulimit -f 1; exec "$0" --dvs "$1"' \
    "$analyze" "$dir/old.DVS"
expect 1 "Cannot save the file" sh -c 'ulimit -f 1; exec "$0" --dvs "$1" --rounds 1000 --threads 1' \
    "$sim" "$dir/old.DVS"
[ "$(cat "$dir/old.DVS")" = "old" ] || { echo "FAILED: the old file was not kept whole"; failed=1; }
if ls -a "$dir" | grep -q '^\.dvktmp-'; then
    echo "FAILED: a temporary file was left: $(ls -a "$dir" | grep '^\.dvktmp-')"
    failed=1
fi

exit $failed
