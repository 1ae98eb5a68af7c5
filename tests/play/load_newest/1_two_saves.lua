-- args: dungeon
-- options: --no-raster
-- Two saves of the first floor a step apart: slot 8 first, then slot 2, the newer, whose cell the
-- next script looks for.
local check = require "check"
local slots = require "slot_files"
local walker = require "walker"

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
slots.save_battle(8)
local stepped = false
for way = 1, 4 do
    stepped = stepped or walker.step(walker.keys.ways[way]) ~= nil
end
check.equal(stepped, true)
slots.save_battle(2)
local file = assert(io.open("newest_cell.txt", "w"))
file:write(table.concat({walker.cell()}, ","))
file:close()
