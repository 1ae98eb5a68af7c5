-- args: dungeon
-- options: --seed 5 --no-raster
-- A pilfer beside the party pecks the wooden sword out of Tobin's hands: the log says whose sword
-- it was, and that Tobin is left to fight bare-handed; the sword is his no more.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"

local PILFER = 190
local SWORD, TOBIN = 0x02000001, 20
local WAITS = 40

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 16) local added = DAT_AddItem() DAT_FindItem() "
    .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()"):format(SWORD, TOBIN)), TOBIN)
check.equal(put_beside(PILFER, 2) ~= 0, true)
key("Tab")
frames(10)
for _ = 1, WAITS do
    turns.wait(40)
    if told("snatched away") > 0 then
        break
    end
end
for _, line in ipairs(battle_log() or {}) do
    print("log: " .. line)
end
check.equal(told("Tobin's {01}Wooden Sword is snatched away!"), 1)
check.equal(told("Tobin is left to fight bare-handed."), 1)
for _, entry in ipairs(items("bag")) do
    check.equal(entry.id == SWORD and entry.owner == TOBIN, false)
end
