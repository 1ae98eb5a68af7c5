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
# Each picture is named "family_NN NAME.png"; the sheet shows the part round Maren and the target,
# under the family's name alone, large enough to read at the sheet's own size.
tiles=()
for shot in "$work"/family_*.png; do
    name=$(basename "$shot" .png)
    name=${name#family_?? }
    tile="$work/tile_$(basename "$shot")"
    convert "$shot" -crop 800x450+240+100 +repage -resize 384x216 "$tile"
    tiles+=(-label "$name" "$tile")
done
montage "${tiles[@]}" -tile 6x -geometry +6+6 -background '#26304f' \
    -font "$(fc-match -f '%{file}' 'Noto Sans:bold')" -fill '#fbf1d9' -pointsize 20 \
    docs/images/effect_families.png
echo docs/images/effect_families.png
