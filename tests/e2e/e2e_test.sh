#!/usr/bin/env bash
# Runs the real program on a virtual X display of its own and drives it with real mouse and key
# events: selects a ROM, splits it twice, splices the pieces back into a ROM, saves an edited
# header, builds multigame images, opens the About panel, checks every output byte for byte and
# saves a picture of each panel it opens.
#
# Usage: e2e_test.sh <zeziver executable> <folder for the screenshots>
# Exit status: 0 passed, 1 failed (the step is named), 77 skipped (X tools missing).
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <zeziver executable> <folder for the screenshots>" >&2
    exit 2
fi
program=$(realpath "$1")
shots=$(realpath -m "$2")

missing=()
for tool in Xvfb xdotool xprop xwd xwdtopnm pamcut pamtopnm pnmtopng timeout; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: ${missing[*]} not installed (scripts/setup.sh installs them)"
    exit 77
fi

# Hard bound on the run: the X server and the program end by themselves after this long even if
# this script is killed before its clean-up runs.
run_limit=240
# How long one step may wait for the program to react (a sanitized build on a busy machine is
# slow, and slowest to start).
step_wait=30
start_wait=120

# The window's design layout: 575 x 310, a 20-pixel title and a 25-pixel toolbar at the top, a
# 23-pixel status bar at the bottom and the 147-pixel information panel at the right. The file
# list fills the rest, rows of 16 pixels, and each tool panel is centred over the list.
window_w=575
window_h=310
list_y=45
list_w=$((window_w - 147))
list_h=$((window_h - list_y - 23))
row_h=16
toolbar_y=22
info_x=$list_w

# Colours the panels are recognised by.
black="0 0 0"
white="255 255 255"
grey="128 128 128"
panel_grey="30 30 30"
red="255 0 0"
splice_blue="0 128 192"
summary_green="0 128 0"
focus_frame="160 160 160"
modified_red="200 55 55"
orange="255 128 0"

work=$(mktemp -d "${TMPDIR:-/tmp}/zeziver-e2e.XXXXXX")
app="$work/app"
log="$work/program.log"
xvfb_pid=""
program_pid=""
main=""
step_name="start"
passed=0

stop_process() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

clean_up() {
    stop_process "$program_pid"
    stop_process "$xvfb_pid"
    if [ "$passed" = 1 ]; then
        rm -rf "$work"
    else
        echo "The files of the failed run are kept in $work"
    fi
}
trap clean_up EXIT
trap 'exit 1' INT TERM HUP

step() {
    step_name=$1
    echo "step at ${SECONDS}s: $step_name"
}

fail() {
    echo "FAIL in step '$step_name': $*"
    if [ -n "${DISPLAY:-}" ] && xwd -silent -root 2>/dev/null | xwdtopnm 2>/dev/null |
        pnmtopng >"$shots/failure.png" 2>/dev/null; then
        echo "The screen at the failure: $shots/failure.png"
    fi
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- the program's visible windows ---"
        for id in $(xdotool search --onlyvisible --class zeziver 2>/dev/null); do
            echo "$id \"$(xdotool getwindowname "$id" 2>/dev/null)\"" \
                "$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')"
        done
    fi
    if [ -s "$log" ]; then
        echo "--- program output (last lines) ---"
        tail -n 30 "$log"
    fi
    exit 1
}

# Polls a command every tenth of a second until it succeeds; fails the step with the given text
# after step_wait seconds, or at once when the program shows an error message or ends.
wait_for() {
    local what=$1
    shift
    for _ in $(seq $((step_wait * 10))); do
        "$@" && return 0
        [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null &&
            fail "the program ended while waiting for $what"
        [ -n "$main" ] && [ -n "$(visible_windows DIALOG '^Zeziver$')" ] &&
            fail "the program showed an error message while waiting for $what"
        sleep 0.1
    done
    fail "timed out after ${step_wait}s waiting for $what"
}

# The program's visible windows of one _NET_WM_WINDOW_TYPE (NORMAL, DIALOG, ...) whose title
# matches a pattern.
visible_windows() {
    local type=$1 title=${2:-.*} id
    for id in $(xdotool search --onlyvisible --class zeziver 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null |
            grep "_NET_WM_WINDOW_TYPE_$type" >/dev/null || continue
        xdotool getwindowname "$id" 2>/dev/null | grep -E -- "$title" >/dev/null && echo "$id"
    done
}

capture_window() {
    xwd -silent -id "$main" 2>/dev/null | xwdtopnm 2>/dev/null
}

# The pixels of a region of the window, one "r g b" line each.
region_pixels() {
    capture_window | pamcut -left "$1" -top "$2" -width "$3" -height "$4" 2>/dev/null |
        pamtopnm -plain 2>/dev/null | tr -s ' \n' '\n' | tail -n +5 | paste -d' ' - - -
}

region_has_colour() {
    region_pixels "$1" "$2" "$3" "$4" | grep -x -- "$5" >/dev/null
}

# Saves the window's picture once the given region has stopped changing (after three seconds
# anyway: the picture is for people, not for the verdict).
save_screenshot() {
    local name=$1 previous="" current
    shift
    for _ in $(seq 15); do
        current=$(capture_window | pamcut -left "$1" -top "$2" -width "$3" -height "$4" |
            md5sum)
        [ "$current" = "$previous" ] && break
        previous=$current
        sleep 0.2
    done
    capture_window | pnmtopng >"$shots/$name" 2>/dev/null || fail "cannot save $shots/$name"
    echo "saved $shots/$name"
}

# A picture of the window once a whole panel of box_w x box_h is painted.
save_panel_screenshot() {
    save_screenshot "$1" "$(box_x "$2" 0)" "$(box_y "$3" 0)" "$2" "$3"
}

click() {
    xdotool mousemove --window "$main" "$1" "$2" click 1 || fail "xdotool could not click at $1,$2"
}

# Clicks the middle of a control given at its design place x, y, w, h inside the toolbar.
click_toolbar() {
    click $(($1 + $3 / 2)) $((toolbar_y + $2 + $4 / 2))
}

# The window position of a place inside a tool panel of box_w x box_h, centred over the list.
box_x() { echo $(((list_w - $1) / 2 + $2)); }
box_y() { echo $(((list_h - $1) / 2 + list_y + $2)); }

# Clicks the middle of a control at x, y, w, h inside a panel of box_w x box_h.
click_in_box() {
    local box_w=$1 box_h=$2 x=$3 y=$4 w=$5 h=$6
    click "$(box_x "$box_w" $((x + w / 2)))" "$(box_y "$box_h" $((y + h / 2)))"
}

click_row() {
    click 40 $((list_y + $1 * row_h + row_h / 2))
}

# A region of a panel holds the panel's background colour.
box_shows() {
    local box_w=$1 box_h=$2 x=$3 y=$4 w=$5 h=$6 colour=$7
    region_has_colour "$(box_x "$box_w" "$x")" "$(box_y "$box_h" "$y")" "$w" "$h" "$colour"
}

box_hidden() {
    ! box_shows "$@"
}

# An edit of a panel shows black text on its grey; a file dialog that lay over it leaves white
# behind until the window has repainted it.
edit_shows_text() {
    box_shows "$@" "$black" && box_hidden "$@" "$white"
}

# Waits for a file dialog, types the path into its file name box and accepts it.
answer_file_dialog() {
    local title=$1 path=$2 dialog=""
    find_dialog() {
        dialog=$(visible_windows DIALOG "$title" | head -n 1)
        [ -n "$dialog" ]
    }
    dialog_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
    dialog_gone() { [ -z "$(visible_windows DIALOG "$title")" ]; }
    wait_for "the file dialog \"$title\"" find_dialog
    wait_for "the keyboard focus on the file dialog" dialog_has_focus
    if ! xdotool key ctrl+a || ! xdotool type --delay 10 -- "$path" || ! xdotool key Return; then
        fail "xdotool could not type into the file dialog"
    fi
    # A first Return may only close the name completion's list.
    for _ in 1 2 3; do
        for _ in $(seq 20); do
            dialog_gone && return 0
            sleep 0.1
        done
        xdotool key Return
    done
    wait_for "the file dialog to accept $path" dialog_gone
}

# Picks a selector's row by keys: opens its list with a click, moves down and accepts.
pick_row_below() {
    local steps=$1
    shift
    # The list is a window of its own beside the main one.
    popup_open() { visible_windows NORMAL | grep -vx -- "$main" >/dev/null; }
    popup_closed() { ! popup_open; }
    click_in_box "$@"
    wait_for "the selector's list to open" popup_open
    for _ in $(seq "$steps"); do
        xdotool key Down || fail "xdotool could not press Down"
    done
    xdotool key Return || fail "xdotool could not press Return"
    wait_for "the selector's list to close" popup_closed
}

# Compares an output file with the given bytes of the ROM, repeated copies times.
expect_slice() {
    local file=$1 offset=$2 length=$3 copies=$4
    [ -f "$app/$file" ] || fail "$file was not written"
    for _ in $(seq "$copies"); do
        head -c $((offset + length)) "$app/Game.nes" | tail -c "$length"
    done | cmp -s - "$app/$file" ||
        fail "$file is not ROM bytes $offset to $((offset + length - 1)) repeated $copies times"
}

mkdir -p "$shots" "$app" || fail "cannot make $shots and $app"
rm -f "$shots"/*.png
echo "Screenshots go to $shots"

step "make the ROM and the program's folder"
# The program lists the folder that holds it, so it runs from a copy beside its ROM.
cp "$program" "$app/zeziver" || fail "cannot copy $program"
prg_size=32768
chr_size=8192
{
    printf 'NES\032\002\001\000\000\000\000\000\000\000\000\000\000'
    head -c $((prg_size + chr_size)) /dev/urandom
} >"$app/Game.nes" || fail "cannot write the ROM"
# A second game for the multigame images: 16 KB of PRG, no CHR.
{
    printf 'NES\032\001\000\000\000\000\000\000\000\000\000\000\000'
    head -c 16384 /dev/urandom
} >"$work/Small.nes" || fail "cannot write the second ROM"

step "start the X server"
timeout -k 5 "$run_limit" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() {
    grep -Eq '^[0-9]+$' "$work/display" && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(tail -n 5 "$work/xvfb.log")"
    return 1
}
wait_for "Xvfb to name its display" display_known
DISPLAY=":$(cat "$work/display")"
export DISPLAY
echo "display $DISPLAY"

step "start the program"
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
# The trash of the pieces a split replaces lies in the test's own folder.
export XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
(cd "$app" && exec timeout -k 5 "$run_limit" ./zeziver) >"$log" 2>&1 &
program_pid=$!
find_main() {
    main=$(visible_windows NORMAL '^Zeziver$' | head -n 1)
    [ -n "$main" ]
}
step_wait=$start_wait wait_for "the main window" find_main
geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "${window_w}x${window_h}" ] ||
    fail "the window is $geometry, the clicks assume ${window_w}x${window_h}"
title_painted() { region_has_colour 0 0 "$window_w" 20 "$red"; }
wait_for "the window to be painted" title_painted

# The list: row 0 is "..", row 1 the ROM (the filter shows .nes files only).
step "select the ROM in the file list"
# The focused row wears a dotted frame; the summary fills more than its first line.
rom_selected() {
    region_has_colour 0 $((list_y + row_h)) "$list_w" "$row_h" "$focus_frame" &&
        region_has_colour $((info_x + 8)) 84 129 40 "$summary_green"
}
select_rom() {
    click_row 1
    wait_for "Game.nes to be selected and its header summary shown" rom_selected
}
select_rom
save_screenshot main-window.png 0 0 "$list_w" "$window_h"

# The Split panel is 273 x 129; its controls at their design places inside it.
split_box=(273 129)
split_open() { box_shows "${split_box[@]}" 258 84 8 8 "$panel_grey"; }
split_closed() { box_hidden "${split_box[@]}" 258 84 8 8 "$panel_grey"; }

step "open the Split panel"
click_toolbar 66 2 47 22
wait_for "the Split panel" split_open
save_panel_screenshot split-panel.png "${split_box[@]}"

step "split with the header option on larger chips"
click_in_box "${split_box[@]}" 32 110 153 14 # "split header into separate file"
pick_row_below 2 "${split_box[@]}" 88 19 137 17 # PRG: 256 kBit -> 1 MBit, four copies
pick_row_below 1 "${split_box[@]}" 88 43 137 17 # CHR: 64 kBit -> 128 kBit, two copies
save_panel_screenshot split-panel-larger-chips.png "${split_box[@]}"
click_in_box "${split_box[@]}" 208 104 49 22 # Split
wait_for "the split to finish and close its panel" split_closed
expect_slice Game_hdr.bin 0 16 1
expect_slice Game_prg_x4.bin 16 "$prg_size" 4
expect_slice Game_chr_x2.bin $((16 + prg_size)) "$chr_size" 2

step "split again with the chips as opened"
select_rom
click_toolbar 66 2 47 22
wait_for "the Split panel" split_open
click_in_box "${split_box[@]}" 208 104 49 22
wait_for "the split to finish and close its panel" split_closed
expect_slice Game_hdr.bin 0 16 1
expect_slice Game_prg.bin 16 "$prg_size" 1
expect_slice Game_chr.bin $((16 + prg_size)) "$chr_size" 1
# The pieces of the split before, which this one does not write, went to the trash.
for piece in Game_prg_x4.bin Game_chr_x2.bin; do
    [[ ! -e $app/$piece && -f $XDG_DATA_HOME/Trash/files/$piece ]] ||
        fail "$piece of the earlier split is still beside the new pieces"
done

# The Splice panel is 289 x 161.
splice_box=(289 161)
splice_open() { box_shows "${splice_box[@]}" 250 152 8 6 "$panel_grey"; }
splice_closed() { box_hidden "${splice_box[@]}" 250 152 8 6 "$panel_grey"; }
splice_enabled() { box_shows "${splice_box[@]}" 248 24 37 124 "$splice_blue"; }

step "open the Splice panel"
click_toolbar 120 2 47 22
wait_for "the Splice panel" splice_open

# Chooses a file with the "..." button at the right end of an edit's row.
choose_splice_file() {
    local edit_x=$1 edit_y=$2 edit_w=$3 title=$4 path=$5
    click_in_box "${splice_box[@]}" 224 $((edit_y - 2)) 23 23
    answer_file_dialog "$title" "$path"
    wait_for "the Splice panel to show the chosen ${path##*/}" \
        edit_shows_text "${splice_box[@]}" "$edit_x" "$edit_y" "$edit_w" 19
}

step "choose the header, PRG and CHR files and the output"
choose_splice_file 64 16 161 '^Open$' "$app/Game_hdr.bin"
choose_splice_file 64 40 161 '^Open$' "$app/Game_prg.bin"
choose_splice_file 64 64 161 '^Open$' "$app/Game_chr.bin"
choose_splice_file 8 128 217 '^Save iNES data$' "$work/Spliced.nes"
wait_for "the Splice button to be enabled" splice_enabled
save_panel_screenshot splice-panel.png "${splice_box[@]}"

step "splice header, PRG and CHR into a ROM"
click_in_box "${splice_box[@]}" 248 24 37 124
wait_for "the splice to finish and close its panel" splice_closed
[ -f "$work/Spliced.nes" ] || fail "Spliced.nes was not written"
cmp "$app/Game.nes" "$work/Spliced.nes" || fail "the spliced ROM differs from the original"

# The Advanced panel is 361 x 193, opened by the information panel's "Advanced" button.
advanced_box=(361 193)
advanced_open() { box_shows "${advanced_box[@]}" 300 10 8 8 "$panel_grey"; }
advanced_closed() { box_hidden "${advanced_box[@]}" 300 10 8 8 "$panel_grey"; }
marked_modified() { box_shows "${advanced_box[@]}" 8 176 60 12 "$modified_red"; }
# The ROM differs from the spliced copy of its original in byte 6 alone: the battery bit.
battery_saved() {
    [ "$(cmp -l "$app/Game.nes" "$work/Spliced.nes" 2>/dev/null | tr -s ' ' | sed 's/^ //')" = \
        "7 2 0" ]
}

step "set the battery flag in the Advanced panel and save the header into the ROM"
select_rom
click $((info_x + 8 + 129 / 2)) $((window_h - 23 - 44 + 25 / 2))
wait_for "the Advanced panel" advanced_open
click_in_box "${advanced_box[@]}" 127 123 40 10 # "Battery-backed RAM"
wait_for "the header to be marked modified" marked_modified
save_panel_screenshot advanced-panel.png "${advanced_box[@]}"
click_in_box "${advanced_box[@]}" 288 167 63 22 # Save
wait_for "the header with the battery bit in Game.nes" battery_saved
click_in_box "${advanced_box[@]}" 344 8 15 17
wait_for "the Advanced panel to close" advanced_closed

# The Multi panel is 385 x 213.
multi_box=(385 213)
multi_open() { box_shows "${multi_box[@]}" 190 110 8 8 "$panel_grey"; }
multi_closed() { box_hidden "${multi_box[@]}" 190 110 8 8 "$panel_grey"; }
build_enabled() { box_shows "${multi_box[@]}" 8 175 124 16 "$orange"; }
images_built() { [ -f "$app/RER_Multi_prg.bin" ] && [ -f "$app/RER_Multi_chr.bin" ]; }

# The game list's rows below the first (selected) one: grey with no white once the list has
# been repainted after the file dialog; the second row shows the second game in black.
rows_below_first_repainted() {
    box_shows "${multi_box[@]}" 8 37 321 38 "$grey" &&
        box_hidden "${multi_box[@]}" 8 37 321 38 "$white"
}
second_game_listed() {
    rows_below_first_repainted && box_shows "${multi_box[@]}" 8 37 321 11 "$black"
}

step "open the Multi panel and add two games"
click_toolbar 176 2 49 22
wait_for "the Multi panel" multi_open
click_in_box "${multi_box[@]}" 334 26 23 23 # "+"
answer_file_dialog '^Add games$' "$app/Game.nes"
wait_for "the game list to be repainted" rows_below_first_repainted
click_in_box "${multi_box[@]}" 334 26 23 23
answer_file_dialog '^Add games$' "$work/Small.nes"
wait_for "the second game in the game list" second_game_listed

step "choose the output folder and build the multigame images"
click_in_box "${multi_box[@]}" 358 156 23 18
answer_file_dialog '^Output folder$' "$app"
wait_for "the Multi panel to show the output folder" \
    edit_shows_text "${multi_box[@]}" 78 157 276 16
wait_for "the \"Make multigame ROM\" button to be enabled" build_enabled
click_in_box "${multi_box[@]}" 8 175 124 16
wait_for "RER_Multi_prg.bin and RER_Multi_chr.bin" images_built
save_panel_screenshot multi-panel.png "${multi_box[@]}"
# Every slot holds the largest game's size: Small's 16 KB of PRG twice, 8 KB of zeros for its
# missing CHR.
cmp -s <(
    head -c $((16 + prg_size)) "$app/Game.nes" | tail -c "$prg_size"
    tail -c +17 "$work/Small.nes"
    tail -c +17 "$work/Small.nes"
) "$app/RER_Multi_prg.bin" || fail "RER_Multi_prg.bin does not hold Game's PRG, then Small's twice"
cmp -s <(
    tail -c "$chr_size" "$app/Game.nes"
    head -c "$chr_size" /dev/zero
) "$app/RER_Multi_chr.bin" || fail "RER_Multi_chr.bin does not hold Game's CHR, then zeros"
click_in_box "${multi_box[@]}" 358 175 23 16 # "X"
wait_for "the Multi panel to close" multi_closed

# The About panel is 361 x 193 and black like the list: its red caption tells it is open.
about_box=(361 193)
about_open() { box_shows "${about_box[@]}" 8 0 40 12 "$red"; }
about_closed() { box_hidden "${about_box[@]}" 8 0 40 12 "$red"; }

step "open and close the About panel"
click_toolbar $((window_w - 75)) 2 23 22
wait_for "the About panel" about_open
# Its tanks keep moving: the caption alone tells the picture is complete.
save_screenshot about-panel.png "$(box_x 361 8)" "$(box_y 193 0)" 40 12
click_in_box "${about_box[@]}" 344 8 15 17
wait_for "the About panel to close" about_closed

step "close the program with its X button"
click_toolbar $((window_w - 25)) 2 23 22
ended_pid=$program_pid
program_pid=""
main=""
program_ended() { ! kill -0 "$ended_pid" 2>/dev/null; }
wait_for "the program to end" program_ended
wait "$ended_pid"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

passed=1
echo "PASS: split, splice and panels driven through the real window; screenshots in $shots"
