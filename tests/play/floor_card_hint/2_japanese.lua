-- args: dungeon
-- The first floor's card in Japanese.
local card = require "floor_card"

card.reads("こけむす洞 地下1階（敵Lv1）", {
    "（Tab・パッドY長押しでマス目と向き変え、Z・パッドStartで先頭交代）",
    "（左ボタン長押しで歩き、敵をクリックで攻撃、右クリックでメニュー）",
}, "card_ja.png", 80)
