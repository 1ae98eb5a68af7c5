-- args: dungeon
-- options: --seed 3 --no-raster
-- Each line of the battle's log follows what caused it. The sweeping breeze read from the bag
-- tells first that Maren uses it, then what the breeze did. Her Spark flies on after her motion
-- has ended, and the puddle that it knocks out from full health is won over: the harm comes
-- first, then the winning over and the leaving, then the EXP.
local battle_menu = require "battle_menu"
local check = require "check"
local keep_beside = require "keep_beside"
local walker = require "walker"

local PUDDLE = 110
local SPARK = 0x10000002
local BREEZE = 0x06200443

--- The place in the log of the first line after `from` that holds `words`, colours left out.
local function place(words, from)
    for index, line in ipairs(battle_log()) do
        if index > (from or 0) and line:gsub("%[%x*%]", ""):find(words, 1, true) then
            return index
        end
    end
    return 0
end

battle_menu.wait_for_battle()
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(BREEZE)), true)
check.equal(walker.use_item({BREEZE}), true)
frames(90)
local used = place("Maren uses")
check.equal(used > 0, true)
check.equal(place("The breeze blows every trap off the floor!") > used, true)

game("BTL_SetPlayerLevel(9) _BTL_ResetStatus(false)")
frames(20)
check.equal(keep_beside(PUDDLE, 1) ~= nil, true)
battle_menu.choose(battle_menu.skills)
battle_menu.go_to_skill(SPARK)
key("Enter")
frames(180)
for _, line in ipairs(battle_log()) do
    print("log: " .. line)
end
local cast = place("casts Spark")
local harm = place("Puddle takes", cast)
local won = place("Puddle is won over!", cast)
local gone = place("Puddle leaves the floor.", cast)
local gains = place("Maren gains", cast)
check.equal(cast > 0 and harm > cast, true)
check.equal(won > harm, true)
check.equal(gone > won, true)
check.equal(gains > gone, true)

