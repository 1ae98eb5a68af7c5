-- args: dungeon
-- options: --seed 2 --no-raster
-- The glowworm jar shows the whole floor and its traps on the map; a pebblet beside Maren stamps
-- up a cloud of grit into the party's eyes, and the map shows them no more.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"
local walker = require "walker"

local JAR, PEBBLET = 0x06200100, 170

--- Whether the map shows the floor (bit 0) and its hidden traps (bit 3), as the jar does.
local function shown()
    local markers = floor_map().markers
    return markers % 2 == 1 and math.floor(markers / 8) % 2 == 1
end

local function dark()
    local markers = floor_map().markers
    return markers % 2 == 0 and math.floor(markers / 8) % 2 == 0
end

tricks.start()
tricks.give(JAR)
check.equal(walker.use_item({JAR}), true)
frames(30)
check.equal(shown(), true)
callers.another(PEBBLET, 5)
tricks.watch(PEBBLET, 5, dark, "grit stamped up")
frames(60)
screenshot("grit_cloud.png")
