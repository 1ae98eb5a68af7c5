-- args: dungeon
-- The first floor's card in Japanese.
local card = require "floor_card"

card.reads("こけむす洞 地下1階（敵Lv1）", {
    "（Tab・パッドY長押しでマス目、方向キーで向き変え）",
    "（左ボタン長押しで歩き、敵をクリックで攻撃、右クリックでメニュー）",
    "（Z・パッドStartで先頭交代、先頭クリックで待機、サイドボタンでマス目）",
}, "card_ja.png", 110)
