-- args: dungeon
-- options: --seed 4 --no-raster
-- The hearty toffee, eaten from the bag, gives Maren a stout heart: on her last HP beside a
-- capling, no blow knocks her down while it lasts. The skip ribbon, worn, shakes off the
-- slowness of a sticky web with her next plain blow.
local check = require "check"
local put_beside = require "put_beside"
local trap_steps = require "trap_steps"
local turns = require "turns"
local walker = require "walker"

local MAREN, CAPLING = 10, 130
local LEVEL = 5
local HEARTY_TOFFEE, SKIP_RIBBON = 0x060005C0, 0x040005C0
local STOUT_HEART, SLOW = 0x240000B1, 0x24000008
local STICKY_WEB = 1033
local WATCH_FRAMES = 90
-- Of an item made for the bag: known for what it is.
local APPRAISED = 0x010

local function conditions()
    return select(5, gauges())
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
game(("_BTL_TestStatus(%d, 1.0, 12, 0, 0, 0, 100, 1, 1.0)"):format(LEVEL))

-- The ribbon on, a web underfoot: slowed, then one plain blow and the slowness is gone.
check.equal(game(("_DAT_MakeItem(%d, 1, 0, %d) local added = DAT_AddItem() DAT_FindItem() "
                 .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()")
                    :format(SKIP_RIBBON, APPRAISED, MAREN)), MAREN)
trap_steps.lay_and_step_in(STICKY_WEB)
frames(WATCH_FRAMES)
check.equal(check.has(conditions(), SLOW), true)
screenshot("ribbon_slowed.png")
walker.attack()
frames(WATCH_FRAMES)
check.equal(check.has(conditions(), SLOW), false)
print("the skip ribbon shook off the web's slowness with one blow")

-- The toffee, eaten by the keys of the belongings.
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(HEARTY_TOFFEE)),
            true)
check.equal(walker.use_item({HEARTY_TOFFEE}), true)
frames(WATCH_FRAMES)
check.equal(check.has(conditions(), STOUT_HEART), true)
put_beside(CAPLING, LEVEL + 3)
local held = 0
for _ = 1, 4 do
    game(("_BTL_TestStatus(%d, 0.001, 12, 0, 0, 0, 100, 1, 1.0)"):format(LEVEL))
    turns.wait(WATCH_FRAMES)
    check.equal(top(), "Battle")
    check.equal((gauges() or 0) >= 1, true)
    held = held + 1
end
screenshot("stout_heart.png")
print(("a stout heart held Maren up on her last HP for %d turns"):format(held))
