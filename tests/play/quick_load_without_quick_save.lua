-- args: story
-- options: --no-raster
-- Quick Load with no quick save asks nothing and loads nothing; once the story is quick-saved, it
-- asks to load that save.
local check = require "check"
local slot_files = require "slot_files"

local QUICK_LOAD, QUICK_SAVE = 41000, 41001
local QUICK_SLOT = 0

frames(150)
check.equal(slot_files.exists(QUICK_SLOT), false)
command(QUICK_LOAD)
frames(30)
check.equal(top(), "Script")

command(QUICK_SAVE)
frames(30)
check.equal(slot_files.exists(QUICK_SLOT), true)
command(QUICK_LOAD)
check.eventually(function() return top() == "SystemMenu" end, 60)
key("N")
check.eventually(function() return top() == "Script" end, 60)
