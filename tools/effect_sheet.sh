#!/usr/bin/env bash
# Draws the sheets of effect families in docs/images: effect_families.png, one effect of every
# family as the lantern garden's menu plays them in tests/play/garden_menu.lua, and
# battle_effects.png, the families as the battle's skills, things, creatures and traps play them in
# tests/play/battle_effect_*.lua; each under its name.
#     tools/effect_sheet.sh [garden|battle] [BUILD_FOLDER]
# The battle's pictures are kept in BUILD_FOLDER/effect_frames (or FRAMES=FOLDER), with picks.txt
# telling which picture each tile took and why, so that a pick can be checked; with SHOTS=FOLDER
# set, the battle's sheet is drawn from the pictures of a run already kept there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
sheet=${1:-garden}
build=$root/${2:-build/release}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How much two pictures differ, as a number; compare answers 1 when they differ, as these do.
difference() {
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/ .*//'
}
# The best of the pictures after the first argument, the one that differs most from the first: its
# difference, then its name (which may hold spaces).
most_different() {
    local calm=$1 best="" best_difference=-1 d shot
    shift
    for shot in "$@"; do
        d=$(difference "$shot" "$calm")
        if awk -v a="$d" -v b="$best_difference" 'BEGIN { exit !(a > b) }'; then
            best=$shot best_difference=$d
        fi
    done
    echo "$best_difference $best"
}
# The share of the pixels of the first picture that differ strongly both from the second and from
# the third.
fleeting() {
    convert \( "$1" "$2" -compose difference -composite \) \
        \( "$1" "$3" -compose difference -composite \) -compose darken -composite \
        -colorspace gray -threshold 8% -format '%[fx:mean]' info:
}
font=$(fc-match -f '%{file}' 'Noto Sans:bold')
label_points=20
# The widest a line of a label may be: the width of a tile.
label_width=384
draw() {
    montage "$@" -tile 6x -geometry +6+6 -background '#26304f' \
        -font "$font" -fill '#fbf1d9' -pointsize $label_points "$out"
    echo "$out"
}
# The width of a line of a label, in pixels.
text_width() {
    convert -font "$font" -pointsize $label_points label:"$1" -format '%w' info:
}
# The lines given, each broken between words where it would be wider than a tile.
wrapped() {
    local line word out text=""
    while IFS= read -r line; do
        out=""
        for word in $line; do
            if [ -n "$out" ] && [ "$(text_width "$out $word")" -gt $label_width ]; then
                text+=$out$'\n'
                out=$word
            else
                out=${out:+$out }$word
            fi
        done
        text+=$out$'\n'
    done <<<"$1"
    printf '%s' "${text%$'\n'}"
}

tiles=()
if [ "$sheet" = garden ]; then
    out=docs/images/effect_families.png
    (cd "$work" && "$bin/playtest" "$root/tests/play/garden_menu.lua" effects >/dev/null)
    # Each family has pictures at a few moments, "family_NN_M NAME.png"; the sheet takes the one
    # that differs most from the calm garden, and shows the part round Maren and the target.
    for first in "$work"/family_??_1\ *.png; do
        family=$(basename "$first" .png)
        name=${family#family_??_? }
        read -r _ best < <(most_different "$work/calm.png" "$work/${family%%_1 *}"_?\ *.png)
        tile="$work/tile_$(basename "$first")"
        convert "$best" -crop 800x450+240+100 +repage -resize 384x216 "$tile"
        tiles+=(-label "$(wrapped "$name")" "$tile")
    done
else
    out=docs/images/battle_effects.png
    if [ -n "${SHOTS:-}" ]; then
        frames=$SHOTS
        cp "$SHOTS"/*.png "$work"
    else
        for case in battle_effect_families battle_effect_creatures battle_effect_more_creatures \
            battle_effect_blows_and_owl; do
            (cd "$work" && "$bin/playtest" --user "$work/user" --seed 11 \
                "$root/tests/play/$case.lua" dungeon >/dev/null)
            rm -rf "$work/user"
        done
        frames=${FRAMES:-$build/effect_frames}
        mkdir -p "$frames"
        rm -f "$frames"/*.png
        cp "$work"/*.png "$frames"
    fi
    rm -f "$frames/picks.txt"
    # Each deed has its calm picture "DEED_00.png" and those of what it played, "DEED_NN.png"; a
    # creature's deeds are its turns, "DEED_T_NN.png", of which the sheet takes the liveliest. The
    # pictures are compared round the party, at half their size and blurred, so that the lines of
    # the floor and the outlines of those standing on it, when the camera moves, weigh little
    # against an effect's glow.
    shopt -s nullglob
    mkdir -p "$work/small"
    for shot in "$work"/*_[0-9][0-9].png; do
        convert "$shot" -crop 600x340+450+190 +repage "$shot"
        convert "$shot" -resize 50% -blur 0x6 "$work/small/$(basename "$shot")"
    done
    # The liveliest picture of a turn is the one with the most pixels that differ both from the
    # calm before it and from the last picture, when the effect is over. What the turn leaves
    # behind (the camera come to rest on the leader's new place, a number that stays) is then no
    # liveliness. A deed that opens with a cut-in ("Cut-ins_N_+_...") has two tiles: the cut-in,
    # the liveliest of the pictures that it fills (more than half their pixels changed), and the
    # skill after it, the liveliest of the pictures after the last of those.
    # A trap's look and what it plays, and the cue of a condition taking hold, are small beside
    # the party, on the party's cell: their tiles are drawn closer, round the party and what comes
    # up over it.
    close_up="400x227+0+0"
    # How many of a blow's pictures its number may be in.
    number_pictures=8
    # How many of the first pictures of a condition's cue show the creature flying in, the camera
    # following it, rather than the cue at the feet of whoever it takes hold of.
    cue_lead_pictures=3
    add_tile() {
        echo "$1: $(basename "$2") $3" >>"$frames/picks.txt"
        local tile="$work/tile_$1.png" near=()
        [[ $1 == Markers_and_traps_* || $1 == Status_cues_* ]] && near=(-crop "$close_up" +repage)
        convert "$2" "${near[@]}" -resize 384x218 "$tile"
        # A creature's looks, one on a line.
        tiles+=(-label "$(wrapped "$(echo "$1" | tr _ ' ' | sed 's/ or /\n/g')")" "$tile")
    }
    for deed in $(ls "$work" | sed -n 's/_[0-9]*_00\.png$//p; s/_00\.png$//p' | sort -u); do
        names=() values=()
        for calm in "$work/small/$deed"_00.png "$work/small/$deed"_?_00.png \
            "$work/small/$deed"_??_00.png; do
            [ -f "$calm" ] || continue
            shots=("${calm%_00.png}"_[0-9][0-9].png)
            last=${shots[-1]}
            for shot in "${shots[@]:1}"; do
                names+=("$work/$(basename "$shot")")
                values+=("$(fleeting "$shot" "$calm" "$last")")
            done
        done
        [ ${#names[@]} -gt 0 ] || continue
        # The liveliest of the pictures from index $1 to $2 (not included): its index.
        liveliest() {
            local at best=-1 best_difference=-1
            for ((at = $1; at < $2; at++)); do
                if awk -v a="${values[at]}" -v b="$best_difference" 'BEGIN { exit !(a > b) }'
                then
                    best=$at best_difference=${values[at]}
                fi
            done
            echo "$best"
        }
        after=0
        if [[ $deed == Cut-ins_*_+_* ]]; then
            for ((at = 0; at < ${#names[@]}; at++)); do
                if awk -v a="${values[at]}" 'BEGIN { exit !(a > 0.5) }'; then
                    after=$((at + 1))
                fi
            done
        fi
        if [ "$after" -gt 0 ] && [ "$after" -lt ${#names[@]} ]; then
            what=$(echo "$deed" | sed 's/^.*_+_.*_[0-9]\+_//')
            cut_in=$(liveliest 0 "$after")
            add_tile "${deed%%_+_*}_$what" "${names[cut_in]}" "${values[cut_in]}"
            skill=$(liveliest "$after" ${#names[@]})
            add_tile "${deed#*_+_}" "${names[skill]}" "${values[skill]}"
        elif [[ $deed == Status_cues_* ]] && [ ${#names[@]} -gt $cue_lead_pictures ]; then
            best=$(liveliest $cue_lead_pictures ${#names[@]})
            add_tile "$deed" "${names[best]}" "${values[best]}"
        elif [[ $deed == Numbers_and_words_* ]]; then
            # A blow's number is up within its first pictures; what plays after it is the turn
            # of someone about.
            best=$(liveliest 0 $((${#names[@]} < number_pictures ? ${#names[@]} : number_pictures)))
            add_tile "$deed" "${names[best]}" "${values[best]}"
        else
            best=$(liveliest 0 ${#names[@]})
            add_tile "$deed" "${names[best]}" "${values[best]}"
        fi
    done
fi
draw "${tiles[@]}"
