-- args: dungeon
-- options: --seed 3
-- The mouse alone: a click on Maren's square lets a turn pass where she stands, and the puddle
-- two squares off comes up to her meanwhile. The map marks where the party is. The left button
-- held walks her towards the pointer, but stops before a trap that the party knows of, though the
-- view that follows her brings the trap under the pointer, and though the button went down on the
-- trap's own square; only a click on the trap's square steps onto it.
local check = require "check"
local pointer = require "pointer"
local put_beside = require "put_beside"
local walker = require "walker"

local PUDDLE = 110
local SLIPPERY_MOSS = 1127
local GLOWWORM_JAR = 0x06200100
-- The middle of Maren's square in the window, the leader standing in the middle of the view.
local SQUARE_X, SQUARE_Y = 640, 345
local WATCH_FRAMES = 60

--- Clicks at the window's point (x, y), the pointer brought there as a hand would.
local function click_at(x, y)
    pointer.click(x, y)
    frames(WATCH_FRAMES)
end

--- The nearest puddle's distance from Maren in steps, or nil when there is none.
local function puddle_steps()
    local x, z = walker.cell()
    local nearest
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PUDDLE then
            local steps = math.max(math.abs(unit.x - x), math.abs(unit.z - z))
            nearest = math.min(nearest or steps, steps)
        end
    end
    return nearest
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(put_beside(PUDDLE, 1, false, {{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) ~= 0, true)
frames(10)
local x, z = walker.cell()
local far = puddle_steps()
check.equal(far, 2)
click_at(SQUARE_X, SQUARE_Y)
local nx, nz = walker.cell()
print(("waited at %d,%d (now %d,%d): the puddle %d steps off, then %s"):format(x, z, nx, nz,
    far, tostring(puddle_steps())))
check.equal(nx == x and nz == z, true)
check.equal(puddle_steps() ~= far, true)

-- The map in the corner blinks where the party is.
local RADAR = {1000, 500, 280, 160}
screenshot("map.png")
local blinks = 0
for _ = 1, 6 do
    frames(7)
    blinks = math.max(blinks, differs_from("map.png", unpack(RADAR)))
end
print(("the map's corner changes by %.4f"):format(blinks))
check.equal(blinks > 0.001, true)

-- A trap two squares to the right, shown by a glowworm jar; the puddle is sent home first.
for _ = 1, 10 do
    if not puddle_steps() or puddle_steps() > 1 then
        break
    end
    key("Tab")
    frames(4)
    key("Enter")
    frames(WATCH_FRAMES)
end
x, z = walker.cell()
check.equal(game(("return _BTL_AddAnyUnit(%d, %d, %d, 4, 0, 0, 0, 0)"):format(SLIPPERY_MOSS, x + 2,
    z)) ~= 0, true)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(GLOWWORM_JAR)), true)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({GLOWWORM_JAR}), true)
frames(WATCH_FRAMES)
local shown = false
for _, trap in ipairs(floor_map().traps) do
    if trap.x == x + 2 and trap.z == z and not trap.hidden then
        shown = true
    end
end
check.equal(shown, true)

-- The button held on the next square to the right: one step, and she stops before the trap, though
-- the view follows her and puts the trap's square under the still pointer.
point(720, 345)
frames(5)
hold("LeftButton")
frames(120)
release("LeftButton")
frames(30)
local hx, hz = walker.cell()
print(("held from %d,%d to %d,%d"):format(x, z, hx, hz))
check.equal(hx == x + 1 and hz == z, true)

-- Held again from there, far to the right, with the trap on the very next square, she still stays.
point(1100, 345)
frames(5)
hold("LeftButton")
frames(120)
release("LeftButton")
frames(30)
local sx, sz = walker.cell()
check.equal(sx == x + 1 and sz == z, true)

-- The button held down on the trap's own square is no click: she stays where she is.
point(720, 350)
frames(5)
hold("LeftButton")
frames(72)
release("LeftButton")
frames(30)
local px, pz = walker.cell()
print(("held on the trap from %d,%d to %d,%d"):format(x + 1, z, px, pz))
check.equal(px == x + 1 and pz == z, true)

-- A click with the pointer on the trap's square, the next to the right, steps onto it.
click_at(720, 350)
local tx, tz = walker.cell()
print(("clicked on to %d,%d"):format(tx, tz))
check.equal(tx == x + 2 and tz == z, true)
