-- args: dungeon
-- options: --seed 3 --no-raster
-- The tools that work on another thing of the bag, down the well: the looking glass, used from
-- the belongings, opens a list of the whole bag and shows what the unknown bottle chosen there
-- is; the carrier finch, used from a number key, sends the glow moss chosen from its list home to
-- the storage chest. Each tool is spent by its use, and the log tells of both.
local battle_menu = require "battle_menu"
local check = require "check"
local ledger = require "ledger"

local GLASS, FINCH, TONIC, MOSS, BUN = 0x06200008, 0x06200381, 0x06100001, 0x07000001, 0x06000001

check.eventually(function() return top() == "Battle" end, 600)
frames(300)
for _, id in ipairs({BUN, GLASS, TONIC, FINCH, MOSS}) do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
end
local function entry(id)
    return ledger.first("bag", id)
end
check.equal(entry(TONIC).known, false)

--- Presses `name` `times` times, a few frames apart.
local function press(name, times)
    for _ = 1, times or 1 do
        key(name)
        frames(4)
    end
end

local back_in_battle = battle_menu.back_in_battle

-- The belongings, the glass (its second entry), Use: the list shows the bag from its first
-- entry, with no row before it; the bottle is its third.
key("Escape")
frames(20)
press("Enter")
press("Down", 2)
press("Enter")
frames(10)
press("Enter")
frames(20)
screenshot("glass_list.png")
check.equal(top(), "Camp")
press("Down", 2)
press("Enter")
frames(40)
screenshot("glass_used.png")
back_in_battle()
check.equal(entry(TONIC).known, true)
check.equal(entry(GLASS), nil)
check.equal(table.concat(battle_log(), "\n"):find("Tonic") ~= nil, true)

-- The finch goes on the number key 2 from the belongings (its third entry now), for both friends;
-- the key opens the list of the keys on it, and its list sends the moss, the bag's fourth entry.
local _, finch_place = entry(FINCH)
key("Escape")
frames(20)
press("Enter")
press("Down", finch_place)
local lists = camp_nodes()
press("2")
frames(20)
check.equal(camp_nodes(), lists + 1)
press("Enter")
frames(20)
back_in_battle()
key("2")
frames(30)
check.equal(top(), "Camp")
press("Enter")
frames(20)
screenshot("finch_list.png")
local _, moss_place = entry(MOSS)
press("Down", moss_place - 1)
press("Enter")
frames(40)
back_in_battle()
check.equal(entry(MOSS), nil)
check.equal(entry(FINCH), nil)
check.equal(ledger.count("storage")[MOSS], 1)
print("the looking glass showed the tonic, and the finch took the moss home")
