-- The Mossy Hollow, under the old well: three floors, one battle each, down to the hollow's heart.
-- Its scenes become labels of the script that includes it ("dungeon_" and the scene's name).

dungeon = {}

local MAREN, TOBIN = 10, 20
local HOLLOW_FIRST_FLOOR = 1001
local HOLLOW_FLOORS = 3
local DUNGEON_MUSIC = 4
local STORY_MUSIC = 2

-- How a battle ended, as `BTL_GetLatestResult` answers; 0 while it goes on.
local ESCAPED, WENT_OUT, LOST, NEXT_FLOOR = 1, 2, 3, 4

local function narrate(text)
    _face("")
    say(nil, text)
end

--- Builds the floor that is chosen (the hollow's first, given `first`) and puts the party and all
--- the floor holds on it.
local function set_up_floor(first)
    _BTL_Initialize(false)
    if first then
        _BTL_InitFloor(HOLLOW_FIRST_FLOOR, 0, 0, false)
    end
    _BTL_LoadStratum(false)
    -- The battle draws a room for the party to start in.
    _BTL_SetPlayer(QuietNaN, QuietNaN, -1)
    BTL_AddInitialStop()
    _BTL_AddInitialEnemy(0, QuietNaN)
    _BTL_AddInitialTrap(false, 0, 0, 0)
    BTL_AddInitialItem()
    BTL_OnInitializedFloor()
    BTL_Initialized()
end

--- Plays the floor that is set up until its battle has a result, and answers it.
local function play_floor()
    BTL_SetLatestResult(0)
    _BTL_StoreMusicNo(DUNGEON_MUSIC)
    _playmusic(DUNGEON_MUSIC, 2, 80)
    BTL_SetVisible(true)
    _BTL_Run()
    wait_until(function()
        return BTL_GetLatestResult() > 0
    end)
    return BTL_GetLatestResult()
end

--- The night outside the well, with nothing of the hollow left on the screen.
local function leave_hollow()
    SetVar("DungeonFloor", 0)
    _BTL_Release()
    _stopmusic()
    _clear(nil)
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(STORY_MUSIC, 1, 80)
end

function dungeon.hollow()
    -- Every descent draws new seed words, so that each floor is laid out its own way, and the
    -- game's seed decides them.
    BTL_ResetGameData()
    -- A new game that starts down here starts with the two friends.
    BTL_EnterPlayer(MAREN)
    BTL_EnterPlayer(TOBIN)
    _BTL_ResetStatus(false)
    local floor = 1
    while true do
        SetVar("DungeonFloor", floor)
        set_up_floor(floor == 1)
        local result = play_floor()
        if result ~= NEXT_FLOOR then
            jump(result == LOST and "dungeon_lost" or "dungeon_outside")
        elseif floor == HOLLOW_FLOORS or not _BTL_NextFloor(false, false, false, false) then
            jump("dungeon_cleared")
        end
        floor = floor + 1
    end
end

function dungeon.cleared()
    SetVar("HollowCleared", 1)
    leave_hollow()
    narrate("At the bottom of the Mossy Hollow the glimmoths settle on the moss, glowing softly.")
    narrate("[f6c453]The hollow is cleared.[] Somewhere below, the stolen flame is still burning.")
    jump("restart")
end

function dungeon.lost()
    leave_hollow()
    narrate("Maren and Tobin wake at the rim of the well, muddy, hungry and not one bit braver.")
    -- A cancel answers nothing: the question stays until one of the two is taken.
    local pick
    repeat
        pick = choose("Go down again", "Back to the title")
    until pick >= 0
    jump(pick == 0 and "dungeon_hollow" or "restart")
end

function dungeon.outside()
    leave_hollow()
    narrate("The two friends climb back out of the well into the dark village.")
    jump("restart")
end
