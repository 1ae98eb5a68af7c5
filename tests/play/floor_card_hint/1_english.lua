-- args: dungeon
-- The first floor's card tells each way to play how it plays the floor: the keys and the pad's
-- buttons as they are bound, and the mouse's. The next step reads it in Japanese.
local card = require "floor_card"

card.reads("Mossy Hollow, floor 1 (foes Lv 1)", {
    "(Hold Tab or pad Y for the grid; a direction turns. Z or pad Start swaps the lead.)",
    "(Mouse: hold the left button to walk, click a foe, right-click for the menu.)",
    "(Click the leader to wait a turn; hold the side button for the grid.)",
}, "card_en.png", 200)
game("_setregistry('Language', 1041)")
