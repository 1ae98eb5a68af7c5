-- The first script. The game starts it at "top", and at "restart" to return to the title.

_include("library")
local labels, checks = script("start")

-- Where a new game can begin, by the first argument of the command line.
local entrances = {}

-- The story's scenes are labels of this script.
_include("story")
_include("story_show")
_include("story_picture")
_include("story_letter")
_include("story_roof")
_include("story_oven")
_include("story_juggle")
_include("staff_roll")
for name, scene in pairs(story) do
    labels["story_" .. name] = scene
end
_include("title")
_include("dungeon")
for name, scene in pairs(dungeon) do
    labels["dungeon_" .. name] = scene
end
for name, check in pairs(dungeon_checks) do
    checks["dungeon_" .. name] = check
end
_include("camp")
_include("garden")
for name, scene in pairs(camp) do
    labels["camp_" .. name] = scene
end

function entrances.story()
    jump("story_opening")
end

-- A walk about the garden to watch effects in; leaving it goes to the title.
function entrances.effects()
    garden.walk()
    jump("restart")
end

-- The hollow alone, with the two friends.
function entrances.dungeon()
    new_party()
    SetVar("HollowAlone", 1)
    jump("dungeon_hollow")
end

-- Granny Orla's yard, with the two friends and their purse.
function entrances.camp()
    new_party()
    jump("camp_yard")
end

-- The system flag that lets the game be saved, by its save points and by the player.
local SAVE_ENABLE = 1

--- The title, and where the player goes from it.
local function title()
    while true do
        local choice = show_title()
        -- A scene watched again is no game of the player's: its save points write no slot, and
        -- the menus offer no save while it runs. A load gives saving back with the saved game.
        _SetSystemFlag(SAVE_ENABLE, choice ~= TITLE_SCENE)
        if choice == TITLE_NEW_GAME then
            SetVar("Watching", 0)
            jump("story_opening")
        elseif choice == TITLE_SCENE then
            local scene = TITLE_SCENES[GetVar("TitleScene") + 1]
            if scene and _is_exist_label(scene.label, "start") then
                SetVar("Watching", 1)
                jump(scene.label)
            end
        end
    end
end

function labels.top()
    local name = _argc() > 1 and _argv(1) or nil
    if name and not entrances[name] then
        print(("start: there is no entrance '%s'"):format(name))
    end
    local enter = entrances[name] or title
    enter()
end

function labels.restart()
    title()
end
