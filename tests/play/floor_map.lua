-- args: dungeon
-- options: --seed 3 --no-raster
-- What a play script may ask of the floor and of the party's lists agrees with what the game's own
-- functions tell, and asking changes nothing: not the floor, not the item the scripts selected.
local check = require "check"

local function key_of(x, z)
    return x .. "," .. z
end

check.equal(floor_map(), nil)
check.eventually(function() return top() == "Battle" end, 600)
frames(60)

local view = floor_map(true)
local open = {}
for _, spot in ipairs(view.open) do
    open[key_of(spot.x, spot.z)] = true
end
check.equal(#floor_map().open, 0)
local px, pz = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
check.equal(open[key_of(px, pz)], true)
check.equal(#view.stairs, 1)
check.equal(open[key_of(view.stairs[1].x, view.stairs[1].z)], true)
local sides = {}
for _, unit in ipairs(view.units) do
    check.equal(open[key_of(unit.x, unit.z)], true)
    check.equal(unit.x == px and unit.z == pz, false)
    sides[unit.side] = (sides[unit.side] or 0) + 1
end
check.equal(sides.friend, game("return BTL_GetValetCount()"))
-- The scenery of the hollow stands on the enemies' side, and the game counts it with them.
check.equal(sides.enemy + sides.scenery, game("return BTL_GetEnemyCount()"))
check.equal(sides.boss, nil)

-- A bun and an apple more in the bag, by the ids of the sample; then the bag as the scripts select
-- it, entry by entry, and the selection left on its second entry.
for _, id in ipairs({0x06000001, 0x06000003}) do
    check.equal(game(("_DAT_MakeItem(%d, 2, 0, 0) return DAT_AddItem()"):format(id)), true)
end
local selected = game([[
    local ids = {}
    while DAT_SelectItem(#ids + 1) do
        ids[#ids + 1] = DAT_GetSelectItemID()
    end
    DAT_SelectItem(2)
    return ids
]])
check.equal(#selected >= 2, true)
local bag = items("bag")
check.equal(#bag, #selected)
for row, entry in ipairs(bag) do
    check.equal(entry.id, selected[row])
end
check.equal(game("return DAT_GetSelectItemIndex(), DAT_GetSelectItemID()"), 2)
check.equal(select(2, game("return DAT_GetSelectItemIndex(), DAT_GetSelectItemID()")), bag[2].id)
check.equal(#items("parcels"), game("local n = 0 while DAT_SelectDelivery(n + 1) do n = n + 1 end return n"))
check.equal(pcall(items, "pocket"), false)
