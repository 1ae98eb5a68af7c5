-- A click on the square beside the leader: local click_beside = require "click_beside"
local pointer = require "pointer"

-- Where the middle of a square beside the leader lies in the window, the leader standing in the
-- middle of the view: a square is this far across and this far down.
local LEADER_X, LEADER_Y = 640, 345
local ACROSS, DOWN = 77, 60

--- Points at the square `way` (a step {x, z}) from the leader, as a hand brings the pointer
--- there, and clicks on it.
return function(way)
    pointer.click(LEADER_X + ACROSS * way[1], LEADER_Y + DOWN * way[2])
end
