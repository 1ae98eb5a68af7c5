-- options: --seed 7
-- One running game loads each save point of the journey again: after a battle, in the garden, after
-- the title, after the story and after the camp. Each shows and holds what a new process showed
-- and held for it.
local check = require "check"
local journey = require "journey"
local load_check = require "load_check"

-- After a battle: the owl's nest, then the camp fire's save.
check.eventually(function() return top() == "Title" end)
frames(120)
load_check.load(load_check.nest)
check.equal(top(), "Battle")
frames(120)
load_check.again(load_check.camp)
-- The camp fire is the camp's own, not the battle's menu, and leaving it shows the yard alone.
check.equal(top(), "Camp")
journey.leave_fire_for(journey.garden)
check.eventually(function() return top() == "EffTest" end, 300)
frames(60)
-- In the garden: the yard that was saved after it.
load_check.again(load_check.garden)
-- After the title: the story at the well.
command(41002)
frames(10)
key("Y")
check.eventually(function() return top() == "Title" end, 120)
frames(120)
load_check.again(load_check.story)
-- After the story: the yard's automatic save, then the nest.
load_check.again(load_check.milestone)
load_check.again(load_check.nest)
