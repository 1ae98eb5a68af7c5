-- args: dungeon
-- options: --seed 2 --no-raster
-- Charms that the hollow's lower floors hide, worn by Maren on its first floor:
-- the sling pouch flings a pebble of the bag onto each thorn trap she steps in, so the thorns do
-- her no harm while the pebbles last; the coal heart keeps her wounds from closing as she waits,
-- and the warm scarf closes them faster than her bare neck does; the picnic tin makes her
-- hungry more slowly.
local check = require "check"
local ledger = require "ledger"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local MAREN_LEVEL = 8
local THORN_TRAP = 1031
local PEBBLE = 0x05000001
local SLING_POUCH, WARM_SCARF, PICNIC_TIN, COAL_HEART =
    0x040004C1, 0x040004C3, 0x040004C4, 0x040004C8
-- Frames after each turn, long enough for what it brought to be played out.
local WATCH_FRAMES = 30
-- Tries at most at laying a trap and stepping in: a foe may stand in the way back.
local TRIES = 6
local WAITS = 10
-- The HP that the thorns take before the wounds are watched.
local HURT = 10
local HUNGER_WAITS = 40

--- The way back from each way, as the walker numbers them.
local BACK = {3, 4, 1, 2}

local function pebbles()
    return ledger.count("bag")[PEBBLE] or 0
end

--- Steps off the cell the party stands on, by the first way that lets it; answers the way taken.
local function step_off()
    for way = 1, 4 do
        if walker.step(walker.keys.ways[way]) then
            return way
        end
    end
    error("the party cannot leave its cell")
end

--- Lays a thorn trap where the party stands, steps off and back onto it, and lets it play out.
--- Answers the HP before stepping in, or nil when the way back was taken.
local function step_in_thorns()
    local x, z = walker.cell()
    local way = step_off()
    check.equal(game(("return _BTL_AddAnyUnit(%d, %d, %d, 4, 0, 0, 0, 0)"):format(THORN_TRAP,
        x, z)) ~= 0, true)
    local before = gauges()
    if not walker.step(walker.keys.ways[BACK[way]]) then
        return nil
    end
    frames(120)
    return before
end

--- Steps in thorns until Maren has lost at least `loss` HP.
local function hurt_to(loss)
    local _, max_hp = gauges()
    for _ = 1, TRIES * 3 do
        if gauges() <= max_hp - loss then
            return
        end
        step_in_thorns()
    end
    error("the thorns did not hurt enough")
end

--- What `count` waits give back of HP, counting only the turns in which it rose.
local function healed_over(count)
    local healed, hp = 0, gauges()
    for _ = 1, count do
        turns.wait(WATCH_FRAMES)
        local now = gauges()
        if now > hp then
            healed = healed + now - hp
        end
        hp = now
    end
    return healed
end

local function hunger()
    local _, _, now = gauges()
    return now
end

--- How much hunger `count` waits cost.
local function hunger_over(count)
    local before = hunger()
    for _ = 1, count do
        turns.wait(WATCH_FRAMES)
    end
    return before - hunger()
end

check.eventually(function() return top() == "Battle" end, 600)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(60)

-- The sling pouch: each trap takes a pebble, and Maren keeps her HP.
check.equal(game(("_DAT_MakeItem(%d, 3, 0, 0) return DAT_AddItem()"):format(PEBBLE)), true)
worn.put_on(SLING_POUCH)
for _ = 1, TRIES do
    local hp = step_in_thorns()
    if hp then
        check.equal(gauges(), hp)
    end
    if pebbles() == 0 then
        break
    end
end
screenshot("sling_pouch.png")
check.equal(pebbles(), 0)

-- Without pebbles the thorns hurt; with the coal heart no wound closes.
worn.put_on(COAL_HEART)
hurt_to(HURT)
local heart = healed_over(WAITS)
-- Bare-necked, then in the warm scarf, from the same wounds.
worn.take_off(COAL_HEART)
local bare = healed_over(WAITS)
hurt_to(HURT)
worn.put_on(WARM_SCARF)
local scarf = healed_over(WAITS)
print(("healed over %d turns: coal heart %d, bare %d, warm scarf %d"):format(WAITS, heart, bare,
    scarf))
check.equal(heart, 0)
check.equal(scarf > bare, true)

-- The picnic tin.
local plain = hunger_over(HUNGER_WAITS)
worn.put_on(PICNIC_TIN)
local tin = hunger_over(HUNGER_WAITS)
print(("hunger over %d turns: %d, with the picnic tin %d"):format(HUNGER_WAITS, plain, tin))
check.equal(tin < plain, true)

-- The belongings, with the cursor on the picnic tin: its line of help says what it does.
local row
for position, entry in ipairs(items("bag")) do
    if entry.id == PICNIC_TIN then
        row = position
    end
end
check.equal(walker.screen_free(), true)
key("Escape")
frames(20)
check.equal(top(), "Camp")
key("Enter")
frames(10)
for _ = 1, row do
    key("Down")
    frames(2)
end
frames(20)
screenshot("picnic_tin.png")
