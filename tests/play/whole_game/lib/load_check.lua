-- A load gives the saved game, whatever ran before it: local load_check = require "load_check"
--
-- For each save point of the journey, a new process loads it first (`load_check.first`) and keeps
-- what it then shows and holds; the last script loads them all again in one running game, after
-- a battle, the garden and the title, and finds the same (`load_check.again`).
local check = require "check"

local load_check = {}

-- The window menu's command that loads slot N is this and N.
local LOAD_SLOT = 40200
-- The frames that a load is given to settle before it is looked at: the battle's floor card has
-- gone by then, and the story's page waits.
local SETTLE_FRAMES = 240
-- The share of the picture that may differ: a creature's sway or a flicker of the fire is not
-- another game, while a scene left behind covers far more.
local PICTURE_SLACK = 0.02

--- The save points: the story at the well, the camp fire, the owl's nest (after the battles of
--- the way down), the yard after the garden, and the yard's automatic save after the first
--- milestone of the way down (the second automatic save; the first is the well's).
load_check.story, load_check.camp, load_check.nest, load_check.garden = 1, 2, 3, 4
load_check.milestone = 101

local function kept(slot, what)
    return ("load_%d.%s"):format(slot, what)
end

--- What the game holds and runs: its processes from the bottom up, the digests of what a save
--- made now would hold, and in a battle the DP and what its gauge shows.
function load_check.state()
    local variables, game_data = saved_state()
    local state = ("%s | variables %s | game data %s"):format(table.concat(processes(), " > "),
                                                              variables, game_data)
    local _, _, _, _, _, dp, shown_dp = gauges()
    if dp then
        state = state .. (" | DP %d, shown %d"):format(dp, shown_dp)
    end
    return state
end

--- Loads `slot` from the window menu, answering its question, and lets the game settle.
function load_check.load(slot)
    command(LOAD_SLOT + slot)
    check.eventually(function() return top() == "SystemMenu" end, 60)
    frames(10)
    key("Y")
    frames(SETTLE_FRAMES)
end

--- In a new process, at the title: loads `slot` and keeps what the game then holds and shows.
function load_check.first(slot)
    check.eventually(function() return top() == "Title" end)
    frames(120)
    load_check.load(slot)
    local file = assert(io.open(kept(slot, "txt"), "wb"))
    file:write(load_check.state())
    file:close()
    screenshot(kept(slot, "png"))
end

--- Loads `slot` in the running game, and finds what the new process found.
function load_check.again(slot)
    load_check.load(slot)
    local state = load_check.state()
    local first = check.read(kept(slot, "txt"))
    if state ~= first then
        error(("slot %d loaded as\n  %s\nwhere a new process had\n  %s"):format(slot, state, first), 2)
    end
    local differing = differs_from(kept(slot, "png"))
    if differing > PICTURE_SLACK then
        screenshot(kept(slot, "again.png"))
        error(("slot %d shows %.1f %% of another picture"):format(slot, differing * 100), 2)
    end
end

return load_check
