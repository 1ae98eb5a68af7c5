-- args: dungeon
-- options: --seed 5 --no-raster
-- A piece that Maren wears and throws, hurls or puts down from the belongings leaves her hands
-- with a word: the log tells that it came off and that she is left to fight bare-handed, and the
-- bag no longer counts it as worn.
local battle_menu = require "battle_menu"
local check = require "check"
local told = require "told"
local worn = require "worn"

local STAFF = 0x02400001
-- The commands of a worn weapon: take off, give, throw, scatter, hurl, put down.
local CASES = {{"throw", 3}, {"hurl", 5}, {"put down", 6}}

battle_menu.wait_for_battle()
for _, case in ipairs(CASES) do
    local name, row = case[1], case[2]
    worn.put_on(STAFF)
    local off, bare = told("take off"), told("Maren is left to fight bare-handed.")
    battle_menu.to_first_entry_command(row)
    key("Enter")
    frames(120)
    battle_menu.back_in_battle()
    for _, line in ipairs(battle_log()) do
        print(name .. " log: " .. line)
    end
    check.equal(worn.on_maren(STAFF), false)
    local said = ("%s: %d, %d"):format(name, told("take off") - off,
                                       told("Maren is left to fight bare-handed.") - bare)
    check.equal(said, name .. ": 1, 1")
end
