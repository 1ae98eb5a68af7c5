-- The first script. The game starts it at "top", and at "restart" to return to the title.

_include("library")
local labels = script("start")

-- Where a new game can begin, by the first argument of the command line.
local entrances = {}

-- The story's scenes are labels of this script.
_include("story")
_include("staff_roll")
for name, scene in pairs(story) do
    labels["story_" .. name] = scene
end

function entrances.story()
    jump("story_opening")
end

local function title()
    while true do
        next_frame()
    end
end

function labels.top()
    local name = _argv(1)
    if name and not entrances[name] then
        print(("start: there is no entrance '%s'"):format(name))
    end
    local enter = entrances[name] or title
    enter()
end

function labels.restart()
    title()
end
