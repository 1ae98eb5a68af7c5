-- args: dungeon
-- options: --seed 3 --no-raster
-- What a play script may ask of the floor, of the party's lists and of the leader's skills agrees
-- with what the game's own functions and menus tell, and asking changes nothing: not the floor,
-- not the item the scripts selected.
local check = require "check"

local function key_of(x, z)
    return x .. "," .. z
end

check.equal(floor_map(), nil)
check.equal(skills(), nil)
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
for _, entry in ipairs(bag) do
    if entry.id == 0x06000001 then
        check.equal(entry.kind, "consumable")
        check.equal(entry.known, true)
    end
end

-- A bun put down beside the leader lies on the floor, where the map shows it.
local things = #floor_map().items
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return _BTL_AddSelectItem(%d, %d)"):format(
    0x06000001, px, pz)) ~= nil, true)
frames(10)
view = floor_map()
check.equal(#view.items, things + 1)
for _, spot in ipairs(view.items) do
    check.equal(open[key_of(spot.x, spot.z)], true)
end

-- The leader's skills as the skill list shows them: the plain blow first, then Spark, whose cost
-- the MP pays when it is cast from the list.
local rows, mp, max_mp = skills()
check.equal(rows[1].name, "Attack")
check.equal(rows[2].name, "Spark")
check.equal(rows[2].usable, true)
check.equal(mp, max_mp)
check.equal(mp >= rows[2].cost, true)
check.equal(#skills("calls") > 0, true)
check.equal(pcall(skills, "songs"), false)
key("Escape")
frames(30)
check.equal(top(), "Camp")
for _, press in ipairs({"Down", "Down", "Enter", "Down", "Enter"}) do
    key(press)
    frames(20)
end
frames(120)
check.equal(select(2, skills()), mp - rows[2].cost)

check.equal(#items("parcels"), game("local n = 0 while DAT_SelectDelivery(n + 1) do n = n + 1 end return n"))
check.equal(pcall(items, "pocket"), false)
