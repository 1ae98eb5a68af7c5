-- args: dungeon
-- options: --seed 3 --no-raster
-- The camp's menus over the first floor of the Mossy Hollow: a bun put on the first number key is
-- eaten from the shortcut list, another from the belongings, and the skill list shows where an
-- attack would reach before the attack is made. Each closes every menu of the camp behind it.
-- Then the player puts a bun on the second number key from the belongings, and that key eats it.
local check = require "check"
local ledger = require "ledger"
local screen = require "screen"

local BUN = 0x06000001

local function buns()
    return ledger.count("bag")[BUN] or 0
end

local function back_in_battle()
    check.eventually(function() return top() == "Battle" end, 120)
    check.equal(camp_nodes(), 0)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(game(("_DAT_MakeItem(%d, 3, 0, 0) return DAT_AddItem()"):format(BUN)), true)
check.equal(game(("return _BTL_SetShortcut(0, 0, %d, 0)"):format(BUN)), true)

-- The number key opens the shortcut list with the bun on its first row.
key("1")
frames(30)
check.equal(top(), "Camp")
screenshot("battle_shortcuts.png")
key("Enter")
frames(60)
check.equal(buns(), 2)
back_in_battle()

-- The menu opens with the right button: belongings, the bun, use.
screen.click(900, 600, "right")
frames(30)
check.equal(top(), "Camp")
key("Enter")
frames(10)
key("Down")
key("Enter")
frames(20)
screenshot("battle_item_commands.png")
key("Enter")
frames(60)
check.equal(buns(), 1)
back_in_battle()

-- Skills: the attack's reach shows on the floor while it has the cursor, then it is made.
screen.click(900, 600, "right")
frames(30)
key("Down")
key("Down")
key("Enter")
frames(30)
check.equal(top(), "Camp")
screenshot("battle_skill_preview.png")
key("Enter")
frames(60)
back_in_battle()

-- The belongings: the second number key on the bun opens the registration beside both players'
-- slots, and setting it for both puts it on their second slots.
check.equal(game(("_DAT_MakeItem(%d, 2, 0, 0) return DAT_AddItem()"):format(BUN)), true)
check.equal(buns(), 3)
screen.click(900, 600, "right")
frames(30)
key("Enter")
frames(10)
key("Down")
frames(10)
local lists = camp_nodes()
key("2")
frames(20)
check.equal(camp_nodes(), lists + 1)
screenshot("battle_register_shortcut.png")
key("Enter")                  -- the cursor starts on setting it for both
frames(20)
check.equal(camp_nodes(), lists)
key("2")
frames(20)
screenshot("battle_registered_shortcut.png")
key("Escape")
frames(10)
key("Escape")
frames(10)
key("Escape")
back_in_battle()

-- The second number key opens the list on the bun, and choosing it eats one. The battle takes
-- the keys again a moment after the menus close.
frames(60)
key("2")
frames(30)
check.equal(top(), "Camp")
screenshot("battle_shortcuts_second.png")
key("Enter")
frames(60)
check.equal(buns(), 2)
back_in_battle()
print("the shortcut, the belongings and the skills worked in the battle")
