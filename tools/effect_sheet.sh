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
# Each picture is named "family_NN NAME.png"; the sheet shows the part round Maren and the target.
(cd "$work" && for shot in family_*.png; do
    name=${shot#family_?? }
    convert "$shot" -crop 800x450+240+100 +repage -resize 320x180 -set label "${name%.png}" \
        "tile_${shot#family_}"
done)
montage -label '%l' "$work"/tile_*.png -tile 6x -geometry +4+4 -background '#26304f' \
    -font "$(fc-match -f '%{file}' 'Noto Sans')" -fill '#fbf1d9' -pointsize 13 \
    docs/images/effect_families.png
echo docs/images/effect_families.png
