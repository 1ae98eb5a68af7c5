#!/usr/bin/env bash
# Draws docs/images/effect_families.png: one effect of every family, as the lantern garden's menu
# plays them in tests/play/garden_menu.lua, in a sheet under the families' names.
#     tools/effect_sheet.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bin=$root/${1:-build/release}/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$bin/playtest" "$root/tests/play/garden_menu.lua" effects >/dev/null)
# Each family has pictures at a few moments, "family_NN_M NAME.png"; the sheet takes the one that
# differs most from the calm garden, and shows the part round Maren and the target under the
# family's name alone, large enough to read at the sheet's own size.
difference() {
    # compare answers 1 when the pictures differ, as these do.
    { compare -metric RMSE "$1" "$work/calm.png" null: 2>&1 || true; } | sed 's/ .*//'
}
tiles=()
for first in "$work"/family_??_1\ *.png; do
    family=$(basename "$first" .png)
    name=${family#family_??_? }
    best="" best_difference=-1
    for shot in "$work/${family%%_1 *}"_?\ *.png; do
        d=$(difference "$shot")
        if awk -v a="$d" -v b="$best_difference" 'BEGIN { exit !(a > b) }'; then
            best=$shot best_difference=$d
        fi
    done
    tile="$work/tile_$(basename "$first")"
    convert "$best" -crop 800x450+240+100 +repage -resize 384x216 "$tile"
    tiles+=(-label "$name" "$tile")
done
montage "${tiles[@]}" -tile 6x -geometry +6+6 -background '#26304f' \
    -font "$(fc-match -f '%{file}' 'Noto Sans:bold')" -fill '#fbf1d9' -pointsize 20 \
    docs/images/effect_families.png
echo docs/images/effect_families.png
