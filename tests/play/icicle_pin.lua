-- args: dungeon
-- options: --seed 5 --no-raster
-- The icicle pin on Maren on the hollow's first floor: bare, her Frost Bloom stops short of a
-- dewsnail three cells ahead; with the pin it reaches a capling there.
local battle_menu = require "battle_menu"
local check = require "check"
local walker = require "walker"
local worn = require "worn"

local CAPLING, DEWSNAIL = 130, 220
local ICICLE_PIN, FROST_BLOOM = 0x04000541, 0x10000200
--- Steps Maren one cell towards a way with four open, empty cells before her, so that she faces
--- three of them, and puts a unit of `id` on the third; answers whether it stands there.
local function put_three_ahead(id, level)
    local map = floor_map(true)
    local open, taken = {}, {}
    for _, cell in ipairs(map.open) do
        open[cell.x .. "," .. cell.z] = true
    end
    for _, unit in ipairs(map.units) do
        taken[unit.x .. "," .. unit.z] = true
    end
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for index, way in ipairs({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}) do
        local clear = true
        for k = 1, 4 do
            local cell = (x + k * way[1]) .. "," .. (z + k * way[2])
            clear = clear and open[cell] and not taken[cell]
        end
        if clear and walker.step(walker.keys.ways[index]) then
            walker.screen_free()
            local nx, nz = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
            local serial = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(id,
                nx + 3 * way[1], nz + 3 * way[2], level))
            frames(10)
            -- A foe beside her may have turned her: she looks round until she faces it again.
            for _ = 1, 8 do
                if game("return BTL_GetPlayerDir()") == 2 * (index - 1) then
                    break
                end
                key("Tab")
                frames(10)
            end
            return serial ~= 0 and game("return BTL_GetPlayerDir()") == 2 * (index - 1)
        end
    end
    return false
end

--- The hit points of the unit of kind `id` on the floor, or nil when there is none.
local function hp_of(id)
    local unit = walker.unit(id)
    return unit and unit.hp
end

local function frost_bloom()
    walker.screen_free()
    battle_menu.choose(battle_menu.skills)
    battle_menu.go_to_skill(FROST_BLOOM)
    key("Enter")
    frames(20)
    screenshot("frost_bloom.png")
    frames(70)
    walker.screen_free()
end

local function play()
    -- Bare, Frost Bloom stops two cells short of a dewsnail three cells away...
    worn.rest(8)
    check.equal(put_three_ahead(DEWSNAIL, 5), true)
    local before = hp_of(DEWSNAIL)
    frost_bloom()
    check.equal(hp_of(DEWSNAIL), before)
    -- ... and with the icicle pin it reaches a capling there.
    worn.put_on(ICICLE_PIN)
    worn.rest(8)
    check.equal(put_three_ahead(CAPLING, 12), true)
    before = hp_of(CAPLING)
    frost_bloom()
    local after = hp_of(CAPLING)
    print(("pin: capling three cells away %s -> %s"):format(tostring(before), tostring(after)))
    check.equal(after == nil or after < before, true)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
play()
