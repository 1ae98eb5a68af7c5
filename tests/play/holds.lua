-- args: dungeon
-- options: --seed 11 --no-raster
-- Holds, on the hollow's first floor. A flitter latches onto Maren and clings to her: she is told
-- that she is held fast, and no way takes her from where she stands. In the soapstone bangle her
-- blows at it may shake it off (one that dies lets go too), after which she steps away again.
-- Then Tobin leads and gives a creature his bear hug: it cannot get away, he is fired up, the hug
-- squeezes it every turn, and his plain blow while he hangs on is a squeeze.
local battle_menu = require "battle_menu"
local check = require "check"
local latch = require "latch"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local MAREN, TOBIN = 10, 20
local FLITTER, PEBBLET = 140, 170
local HOLD, SQUEEZED, ATTACK_UP = 0x24000007, 0x24000130, 0x2400000A
local SOAPSTONE_BANGLE, BEAR_HUG = 0x04000780, 0x10000781
local WATCH_FRAMES = 60
local NEXT_MEMBER = "Z"
-- The ways of the walker's keys, as cells.
local STEPS = {Up = {0, -1}, Right = {1, 0}, Down = {0, 1}, Left = {-1, 0}}

local beside, face = walker.beside, walker.face

local function wait_turn()
    walker.screen_free()
    turns.wait(WATCH_FRAMES)
    walker.screen_free()
end

local function strike()
    walker.screen_free()
    key("Enter")
    frames(WATCH_FRAMES)
    walker.screen_free()
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
worn.rest(6)
worn.put_on(SOAPSTONE_BANGLE)

-- Tobin leads, and hugs a pebblet.
for _ = 1, 3 do
    walker.screen_free()
    if game("return BTL_GetActivePlayer()") == TOBIN then
        break
    end
    key(NEXT_MEMBER)
    frames(60)
end
check.equal(game("return BTL_GetActivePlayer()"), TOBIN)
local hugged = false
for try = 1, 8 do
    local pebblet = beside(PEBBLET)
    if not pebblet then
        worn.rest(6)
        check.equal(put_beside(PEBBLET, 6) ~= 0, true)
        frames(10)
        pebblet = beside(PEBBLET)
    end
    face(pebblet)
    battle_menu.choose(battle_menu.skills)
    battle_menu.go_to_skill(BEAR_HUG)
    key("Enter")
    frames(WATCH_FRAMES)
    walker.screen_free()
    pebblet = beside(PEBBLET)
    if pebblet and check.has(pebblet.conditions, HOLD) then
        hugged = true
        break
    end
end
check.equal(hugged, true)
local pebblet = beside(PEBBLET)
check.equal(check.has(pebblet.conditions, SQUEEZED), true)
check.equal(check.has(floor_map().conditions, ATTACK_UP), true)
frames(20)
screenshot("bear_hug.png")

-- While he hangs on, his plain blow is a squeeze, and the hug squeezes at the end of the turn.
local hp = pebblet.hp
strike()
screenshot("bear_hug_squeeze.png")
local squeezes = told("is squeezed")
print(("bear hug: pebblet hp %s, squeezed %d"):format(tostring(hp), squeezes))
check.eventually(function()
    if told("is squeezed") >= 1 then
        return true
    end
    wait_turn()
    return false
end, 4)
check.equal(told("is squeezed") >= 1, true)

-- Maren leads again.
for _ = 1, 3 do
    walker.screen_free()
    if game("return BTL_GetActivePlayer()") == MAREN then
        break
    end
    key(NEXT_MEMBER)
    frames(60)
end
check.equal(game("return BTL_GetActivePlayer()"), MAREN)

local latched = latch.wait

-- Held, she cannot step away: no way takes her from where she stands, and a notice says why.
check.equal(latched(), true)
check.equal(told("is held fast!") >= 1, true)
frames(30)
screenshot("flitter_latched.png")
local x, z = walker.cell()
walker.waits_out_holds = false
for name in pairs(STEPS) do
    walker.screen_free()
    check.equal(walker.step(name), nil)
end
walker.waits_out_holds = true
screenshot("held_notice.png")
check.equal(select(1, walker.cell()) == x and select(2, walker.cell()) == z, true)

-- In the bangle, a blow of hers at the flitter that clings to her may shake it off; a flitter
-- that dies lets go too, so another comes until she has broken free. Free, she steps away.
local broke = false
local freed = told("Maren is free again.")
for _ = 1, 12 do
    if not check.has(floor_map().conditions, HOLD) then
        check.equal(latched(), true)
    end
    local flitter = beside(FLITTER)
    if flitter then
        face(flitter)
        strike()
    end
    if told("Maren is free again.") > freed then
        broke = true
        break
    end
end
check.equal(broke, true)
check.equal(check.has(floor_map().conditions, HOLD), false)
screenshot("broke_free.png")
check.equal(walker.step_any({"Up", "Right", "Down", "Left"}), true)
