-- The title: New Game, Load, the scenes already seen, and Exit. `show_title` sets it up and waits
-- until the player leaves it; the buttons' labels run on top of it while it waits.

_include("library")
local labels = script("title")

--- What the player left the title for: read by the start script.
TITLE_NEW_GAME = 1
TITLE_SCENE = 3

local LOAD, SCENES, EXIT = 2, 3, 4
local SCENES_ENTRY = 3 -- The scenes button's entry of the name list.
local FLAG_FILE = 950
local TITLE_MUSIC = 1
local UNSEEN_SCENE = {"? ? ?", "？？？"}
-- The layer that keeps the title's last picture after a New Game.
TITLE_PICTURE = "title"

--- The story's scenes that the scenes button lists, in the order of their flags.
TITLE_SCENES = {
    {flag = "opening", text = {"The lanterns go out", "ランタンが消えた夜"}, label = "story_opening"},
    {flag = "well", text = {"At the old well", "古井戸にて"}, label = "story_well"},
    {flag = "arrival", text = {"Granny Orla's yard", "オーラばあさんの庭"}, label = "story_arrival"},
    {flag = "hollow", text = {"The hollow is cleared", "洞をぬけて"}, label = "dungeon_cleared"},
    {flag = "ending", text = {"The lanterns are lit again", "ふたたび灯るランタン"}, label = "story_ending"},
    {flag = "tale", text = {"Granny Orla's tale", "オーラばあさんの昔話"}, label = "story_tale"},
    {flag = "show", text = {"The puppet show", "人形劇"}, label = "story_show"},
    {flag = "keepsake", text = {"A keepsake of Fenwhisle", "フェンウィスルの思い出の品"}, label = "story_keepsake"},
}

local data_loaded = false

local function load_title_data()
    if data_loaded then
        return
    end
    LoadTitleScranbleData("titleCode")
    LoadTitleNameData("titleNames")
    LoadTitleBalloonData("titleBalloons")
    data_loaded = true
end

--- Shows the title and waits until the player has chosen; answers the choice.
function show_title()
    load_title_data()
    LoadTitleFlagData(FLAG_FILE)
    -- The title stands alone: the last line of a scene that came back here goes with its window.
    _wait("", 0, true)
    _clear(nil)
    _playmusic(TITLE_MUSIC, 1, 80)
    InitTitle()
    BeginAddTitleItem()
    -- Without its items the title can show nothing and offer nothing: the game ends, and says why.
    if not _AddTitleItem("titleItems", -1, "titleKeys") then
        error("the title's items (data\\titleItems.dat) are damaged", 0)
    end
    EndAddTitleItem()
    SetVar("TitleChoice", 0)
    _ExecTitle()
    next_frame()
    _clear("*" .. TITLE_PICTURE)
    return GetVar("TitleChoice")
end

--- Whether the running scene is watched again from the title's scenes: such a scene goes back to
--- the title where the story would go on.
function watching()
    return GetVar("Watching") == 1
end

--- Remembers that a scene of the story has been seen.
function remember_scene(flag)
    -- The flags are kept by the title's lists, which a game begun at an entrance has not read.
    if not data_loaded then
        load_title_data()
        LoadTitleFlagData(FLAG_FILE)
    end
    _SetMemory(flag)
end

-- A button was clicked: "Result" holds its number.
function labels.choose()
    local choice = GetVar("Result")
    ActiveMouse()
    -- A choice that opens something over the title leaves its button unlit, so that when the
    -- player comes back only the button under the pointer is lit.
    if choice ~= TITLE_NEW_GAME then
        InitMouse()
    end
    if choice == TITLE_NEW_GAME then
        SetVar("TitleChoice", TITLE_NEW_GAME)
        -- The title, as it stands, is kept as the layer "title", for the story to fade from.
        CaptureTitle()
        ExitTitle()
    elseif choice == LOAD then
        _LoadMenu()
    elseif choice == SCENES then
        -- A scene not yet seen keeps its name to itself: the list greys it and shows only its place.
        local seen = GetSave99Flag(SCENES_ENTRY)
        local texts = {}
        for i, scene in ipairs(TITLE_SCENES) do
            local shown = bit.band(seen, bit.lshift(1, i - 1)) ~= 0
            texts[i] = shown and words(unpack(scene.text)) or words(unpack(UNSEEN_SCENE))
        end
        _MeMenu(SCENES_ENTRY, unpack(texts, 1, 8))
    elseif choice == EXIT then
        _QuitGame(false)
    end
end

-- A scene of the scenes button was chosen: "Result" holds its place in the list.
function labels._mecall()
    SetVar("TitleScene", GetVar("Result"))
    SetVar("TitleChoice", TITLE_SCENE)
    ActiveMouse()
    ExitTitle()
end
