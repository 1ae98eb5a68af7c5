-- options: --no-raster
-- The title's Load by the keys alone opens on the page of the newest save with the cursor on its
-- first cell, whatever lies under the pointer, which has not moved: two rows down, Enter and Yes
-- load slot 2, the newest, where the party stands a step on.
local check = require "check"
local walker = require "walker"

check.eventually(function() return top() == "Title" end)
frames(120)
key("Down") -- Load
frames(5)
key("Enter")
check.eventually(function() return top() == "SystemMenu" end, 60)
frames(30)
screenshot("load_screen.png")
key("Down")
frames(5)
key("Down")
frames(5)
key("Enter")
frames(20)
screenshot("load_question.png")
key("Y")
check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(table.concat({walker.cell()}, ","), check.read("newest_cell.txt"))
