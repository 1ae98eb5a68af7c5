-- options: --no-raster
-- The settings window over the camp: opened from the window menu and from the system menu's
-- Settings row, each page visited, a setting changed on each and seen in the game, then put back.
-- On the way the screen's disguise, a notepad, is shown with a memo written in it, and left; the
-- window goes to the full screen and back; and at the end the save screen copies, moves and
-- deletes a save in the slots that the journey leaves free.
local check = require "check"
local journey = require "journey"
local screen = require "screen"
local window = require "window"

local SETTINGS, VOICE_VOLUME = "131", "149"
local TABS, CLOSE = "1270", "1432"
local SETTINGS_FILE = "user/settings.ini"

--- The stored value of a setting of the settings file; nil when it holds none.
local function stored(name)
    local text = check.read(SETTINGS_FILE)
    return tonumber(text:match("\n" .. name .. "=dword:(%d+)"))
end

local function page(tab, shot)
    dialog_choose(TABS, tab)
    check.equal(dialog_read(TABS).choice, tab)
    dialog_shot(shot)
end

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
frames(30)

-- From the window menu, at the page of its command.
command(41012) -- Settings > Sound
frames(2)
check.equal(dialog(), SETTINGS)
check.equal(dialog_read(TABS).choice, 1)
dialog_shot("settings_sound.png")

-- Sound: the music's slider moves its level, which the game keeps.
local MUSIC = "1236"
local music = dialog_read(MUSIC).value
dialog_choose(MUSIC, 60)
check.equal(dialog_read(MUSIC).value, 60)
check.equal(dialog_read("1237").text, "60")
-- A level typed into the box beside it moves the slider too.
local MUSIC_BOX = "1237"
dialog_choose(MUSIC_BOX, "55")
check.equal(dialog_read(MUSIC).value, 55)
dialog_choose(MUSIC_BOX, "60")
check.equal(dialog_read(MUSIC).value, 60)
-- The sound effects muted hold their slider still, and heard again free it; the slider, taken
-- hold of, plays its sample.
local EFFECTS_SLIDER, EFFECTS_MUTE = "1240", "1239"
dialog_choose(EFFECTS_MUTE, true)
check.equal(dialog_read(EFFECTS_SLIDER).enabled, false)
dialog_choose(EFFECTS_MUTE, false)
check.equal(dialog_read(EFFECTS_SLIDER).enabled, true)
dialog_choose(EFFECTS_SLIDER, dialog_read(EFFECTS_SLIDER).value)
-- The voices made louder, which the game keeps at the close.
local VOICE_POWER = "1247"
dialog_choose(VOICE_POWER, true)

-- Message: the speed of the text, played in the page's own sample; at the slowest it has shown
-- less of it after a second than at the fastest.
page(2, "settings_message.png")
local SPEED, SAMPLE = "1253", "1255"
local speed = dialog_read(SPEED)
local function sample_after_a_second(value)
    dialog_choose(SPEED, value)
    frames(60)
    return #dialog_read(SAMPLE).text
end
local fast = sample_after_a_second(speed.maximum)
check.equal(fast > 0, true)
check.equal(sample_after_a_second(speed.minimum) < fast, true)
dialog_shot("settings_message_changed.png")
-- The message window's opacity, by its slider and by its number; each shows in the other's place.
local OPACITY, OPACITY_BOX = "1325", "1251"
local opacity = dialog_read(OPACITY).value
dialog_choose(OPACITY, opacity - 40)
check.equal(dialog_read(OPACITY_BOX).text, tostring(opacity - 40))
dialog_choose(OPACITY_BOX, tostring(opacity + 20))
check.equal(dialog_read(OPACITY).value, opacity + 20)
dialog_shot("settings_message_colour.png")
-- The automatic feed a step slower, said in its label.
local FEED, FEED_LABEL = "1260", "1259"
local feed = dialog_read(FEED)
local feed_label = dialog_read(FEED_LABEL).text
dialog_choose(FEED, feed.value < feed.maximum and feed.value + 1 or feed.value - 1)
check.equal(dialog_read(FEED_LABEL).text ~= feed_label, true)
-- The font is chosen in a dialog of its own; cancelled, it keeps the face.
local FACE = dialog_read("1340").text
dialog_click("1339")
check.equal(dialog() ~= SETTINGS, true)
dialog_shot("settings_message_font.png")
dialog_close(false)
check.equal(dialog(), SETTINGS)
check.equal(dialog_read("1340").text, FACE)
-- Taken with OK, the face it offers is the one the window has.
dialog_click("1339")
dialog_close(true)
check.equal(dialog(), SETTINGS)
check.equal(dialog_read("1340").text, FACE)

-- Voice: a character's own volume is asked in a dialog of its own.
page(3, "settings_voice.png")
local MAREN_VOICE = "Ma10001"
local volume = game(("return _getvoicevolume(%q)"):format(MAREN_VOICE))
dialog_click("1100")
check.equal(dialog(), VOICE_VOLUME)
dialog_shot("settings_voice_volume.png")
dialog_choose("1244", 40)
dialog_click("1") -- OK
check.equal(dialog(), SETTINGS)
check.equal(game(("return _getvoicevolume(%q)"):format(MAREN_VOICE)) < volume, true)
-- Her voice silenced, her volume's button rests; heard again, it is there.
local MAREN_CHECK, MAREN_BUTTON, MALE = "1010", "1100", "1307"
dialog_choose(MAREN_CHECK, false)
check.equal(dialog_read(MAREN_BUTTON).enabled, false)
dialog_choose(MAREN_CHECK, true)
check.equal(dialog_read(MAREN_BUTTON).enabled, true)
-- The men's voices off and on again.
check.equal(dialog_read(MALE).checked, true)
dialog_choose(MALE, false)
check.equal(dialog_read(MALE).checked, false)
dialog_choose(MALE, true)

-- Other Settings: without the story's effects the game skips them, from the page's store on the
-- change of tab.
page(4, "settings_other.png")
local EFFECTS = "1213"
check.equal(game("return _IsEffectSkip()"), false)
dialog_choose(EFFECTS, false)
-- The textures drawn with their other filter; the window's disguise is the notepad.
local FILTER, DISGUISE, NOTEPAD = "1214", "1209", 3
local filter = dialog_read(FILTER).choice
dialog_choose(FILTER, filter == 1 and 2 or 1)
check.equal(dialog_read(DISGUISE).choice, NOTEPAD)

-- System Information: the detailed view shows the log in place of the machine's facts.
page(5, "settings_system.png")
check.equal(game("return _IsEffectSkip()"), true)
local DETAIL, LOG = "1228", "1230"
check.equal(dialog_read(LOG).visible, false)
dialog_choose(DETAIL, true)
check.equal(dialog_read(LOG).visible, true)
check.equal(dialog_read(LOG).text:find("Product: ", 1, true) ~= nil, true)
check.equal(dialog_read(DETAIL).checked, true)
dialog_shot("settings_system_detail.png")
dialog_choose(DETAIL, false)
check.equal(dialog_read(LOG).visible, false)
dialog_click("1229") -- Copy

dialog_click(CLOSE)
check.equal(dialog(), nil)
frames(10)
check.equal(top(), "Camp")
-- Stored at the close.
check.equal(stored("MusicVolume") or -1, 60)
check.equal(stored("VoicePower"), 1)

-- The disguise: F1 brings up the notepad in place of the game, which stands still; a memo is
-- written in it, kept when it is left, and there again the next time, from the window menu.
local NOTEPAD_WINDOW, MEMO = "139", "1300"
local MEMO_FILE = "user/documents/TarkelWorks/wendrel_4/memo.txt"
local DISGUISE_COMMAND = 41027
key("F1")
frames(2)
check.equal(dialog(), NOTEPAD_WINDOW)
local memo = "Buns for the well: three.\nAsk Granny Orla about the star."
dialog_choose(MEMO, memo)
dialog_shot("disguise_notepad.png")
dialog_close(true)
check.equal(dialog(), nil)
check.equal(io.open(MEMO_FILE, "rb") ~= nil, true)
frames(10)
check.equal(top(), "Camp")
command(DISGUISE_COMMAND)
frames(2)
check.equal(dialog(), NOTEPAD_WINDOW)
check.equal(dialog_read(MEMO).text, memo)
dialog_close(true)
check.equal(dialog(), nil)
frames(10)

-- From the system menu's Settings row; the changes are there, and each is put back.
command(window.system_menu)
frames(10)
check.equal(top(), "SystemMenu")
screenshot("settings_row.png")
for _ = 1, 3 do
    key("Down")
end
key("Enter")
check.eventually(function() return dialog() == SETTINGS end, 30)
page(1, "settings_sound_again.png")
check.equal(dialog_read(MUSIC).value, 60)
dialog_choose(MUSIC, music)
dialog_choose(VOICE_POWER, false)
page(2, "settings_message_again.png")
dialog_choose(SPEED, speed.value)
dialog_choose(OPACITY, opacity)
dialog_choose(FEED, feed.value)
check.equal(dialog_read(FEED_LABEL).text, feed_label)
page(3, "settings_voice_again.png")
dialog_click("1100")
check.equal(dialog(), VOICE_VOLUME)
-- Typed, this time, in the box beside the slider.
dialog_choose("1245", "100")
check.equal(dialog_read("1244").value, 100)
dialog_click("1")
check.equal(game(("return _getvoicevolume(%q)"):format(MAREN_VOICE)), volume)
page(4, "settings_other_again.png")
check.equal(dialog_read(EFFECTS).checked, false)
dialog_choose(EFFECTS, true)
dialog_choose(FILTER, filter)
dialog_close(false)
check.equal(dialog(), nil)
check.equal(game("return _IsEffectSkip()"), false)
check.equal(stored("MusicVolume") or music, music)
check.equal(stored("VoicePower") or 0, 0)
frames(10)

-- Each page's own command of the window menu opens the window at that page.
for tab, page_command in ipairs {41012, 41013, 41015, 41014, 41011} do
    command(page_command)
    frames(1)
    check.equal(dialog(), SETTINGS)
    check.equal(dialog_read(TABS).choice, tab)
    dialog_click(CLOSE)
    check.equal(dialog(), nil)
    frames(5)
end

-- The window goes to the full screen and back from the window menu, and the camp goes on.
local TOGGLE_SCREEN_MODE = 41004
local function full_screen()
    return game("return _IsFullScreen()")
end
check.equal(full_screen(), false)
command(TOGGLE_SCREEN_MODE)
frames(30)
check.equal(full_screen(), true)
check.equal(top(), "Camp")
command(TOGGLE_SCREEN_MODE)
frames(30)
check.equal(full_screen(), false)
check.equal(top(), "Camp")

-- The window menu's version notice comes and goes without keeping the game waiting.
local VERSION = 41029
command(VERSION)
frames(5)
check.equal(dialog(), nil)
check.equal(top(), "Camp")

-- The save screen from the system menu: its load tab and back; a page on and back by the keys;
-- then the camp's save copied into a free slot, copied over it again when asked, moved one slot
-- on, and deleted there when asked, each seen in the save folder. The slots of the journey stay
-- as they were.
local SAVE_TAB, LOAD_TAB = {96, 141}, {96, 169}
local COPY, MOVE, DELETE = {70, 596}, {70, 624}, {70, 652}
local FREE, NEXT = 7, 8
local function press_on(at)
    screen.click(at[1], at[2])
    frames(15)
end
local function take_slot(slot)
    journey.choose_slot(slot)
    frames(15)
end
check.equal(journey.saved(FREE) or journey.saved(NEXT), false)
command(window.system_menu)
frames(10)
key("Enter")                        -- Save, where the cursor starts
frames(30)
check.equal(top(), "SystemMenu")
press_on(LOAD_TAB)
press_on(SAVE_TAB)
key("PageDown")
frames(10)
key("PageUp")
frames(30)
key("Tab")
frames(10)
press_on(COPY)
take_slot(journey.camp_slot)
take_slot(FREE)
check.equal(journey.saved(FREE), true)
press_on(COPY)
take_slot(journey.camp_slot)
take_slot(FREE)
screenshot("save_copy_over.png")
key("Y")
frames(20)
check.equal(journey.saved(FREE), true)
press_on(MOVE)
take_slot(FREE)
take_slot(NEXT)
check.equal(journey.saved(FREE), false)
check.equal(journey.saved(NEXT), true)
press_on(DELETE)
take_slot(NEXT)
screenshot("save_delete.png")
key("Y")
frames(20)
check.equal(journey.saved(NEXT), false)
for slot = journey.story_slot, journey.battle_slot do
    check.equal(journey.saved(slot), true)
end
for _ = 1, 6 do
    if top() == "Camp" then
        break
    end
    key("Escape")
    frames(20)
end
check.equal(top(), "Camp")

allow_quit()
window.close()
error("the game is still running")
