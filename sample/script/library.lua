-- What every script of the sample is written with. A script begins
--
--     _include("library")
--     local labels = script("its_name")
--
-- and each function it puts into `labels` is a label. A label runs as a coroutine, a piece each
-- frame, so it can simply wait for things.

if script then
    return
end

-- The running label of each entry of the host's call stack, by depth.
local threads = {}

local function resume(depth)
    local thread = threads[depth]
    if not thread then
        return "e"
    end
    coroutine_resume(thread)
    -- A label that jumped has been replaced by another, which has yet to run.
    if threads[depth] ~= thread or coroutine.status(thread) ~= "dead" then
        return "c"
    end
    threads[depth] = nil
    return "e"
end

--- Defines the three functions by which the game runs the script `name`, and returns its labels
--- and their checks. A check, under its label's name, tells whether the label can run with the
--- variables as they stand: a load asks it with the save's variables in place, and a save whose
--- variables name what the game does not hold is refused before the running game gives way.
function script(name)
    local labels, checks = {}, {}
    _G["_" .. name .. "_exist_"] = function(label)
        local check = checks[label]
        return labels[label] ~= nil and (check == nil or check() == true)
    end
    _G["_" .. name .. "_jump_"] = function(label)
        local body = labels[label] or error(("%s has no label '%s'"):format(name, label))
        threads[_script_depth()] = coroutine.create(body)
    end
    _G["_" .. name .. "_loop_"] = function()
        return resume(_script_depth())
    end
    return labels, checks
end

--- Goes on in the next frame in which the game is not waiting for anything.
function next_frame()
    coroutine.yield()
end

--- Goes on in the first frame in which `condition()` holds.
function wait_until(condition)
    while not condition() do
        next_frame()
    end
end

-- The story's words. Every one of these waits until the player has seen what it shows.

--- `english`, or `japanese` while the player has chosen Japanese: the sample speaks both.
function words(english, japanese)
    return _GetLanguage() == "ja" and japanese or english
end

--- A page id for the read-text store, the same for as long as the line stays the same.
local function page_id(name, text)
    local hash = 0
    local key = (name or "") .. "\0" .. text
    for i = 1, #key do
        hash = (hash * 31 + key:byte(i)) % 65536
    end
    return hash
end

--- Shows a page of text, spoken by `name` (nil for none), with a voice if given, and waits for
--- the player. Text may hold "{base/reading}" and "[rrggbb]...[]".
function say(name, text, voice)
    _name(name or "*")
    if voice then
        _playvoice(voice, false)
    end
    _text(text)
    _page(page_id(name, text), true, 0)
    next_frame()
end

--- The story tells, with no face in the window.
function narrate(english, japanese)
    _face("")
    say(nil, words(english, japanese))
end

-- The picture of Granny Orla's yard beside the old well: her stall, the camp fire, the chest, the
-- parcel shelf and the barn. Every scene that comes back to the yard shows it.
YARD_PICTURE = "story_yard"

-- Who speaks in the scenes, in both languages.
local SPEAKERS = {maren = {"Maren", "マレン"}, tobin = {"Tobin", "トビン"},
                  orla = {"Granny Orla", "オーラばあさん"}}

--- A voiced line of `who` ("maren", "tobin" or "orla"), with the speaker's face beside it: `voice`
--- is the English babble, and its "_ja" twin the Japanese.
function voiced(who, voice, english, japanese)
    _face(who)
    say(words(unpack(SPEAKERS[who])), words(english, japanese), words(voice, voice .. "_ja"))
end

--- An unvoiced line of `who`, as `voiced` writes it.
function spoken(who, english, japanese)
    _face(who)
    say(words(unpack(SPEAKERS[who])), words(english, japanese))
end

--- Offers the choices and answers the index of the one taken, from 0.
function choose(...)
    local texts = {...}
    _select(0, false, -1, unpack(texts, 1, 16))
    next_frame()
    return GetVar("Result")
end

--- Shows the picture `file` as the layer `name` at `depth`, `width` pixels of the screen's base
--- layout wide, across the middle of the screen with its top `top` pixels down; it is not seen
--- until an effect fades it in.
function place_centred(file, name, width, top, depth)
    local screen_width, screen_height = _ClientWidthBase(), _ClientHeightBase()
    _layer(file, name, 255, 255, 255, 255, depth, -1, -1)
    _effect(1, (screen_width - width) / 2 / screen_width, top / screen_height, 0, 0, 0, 0, name, 0, 1000)
    _effect(4, 0, 0, 0, 0, 0, 0, name, 0, 1000)
end

--- Waits for `seconds`, or, given a layer's name, until its effects have run.
function wait(what)
    if type(what) == "string" then
        wait_until(function()
            return _wait(what, 0, false) ~= 2
        end)
    else
        _wait("", what, false)
        next_frame()
    end
end

--- Waits until the player picks one of the links, and answers its value.
function pick_link()
    _startlink(true, "", "")
    next_frame()
    return GetVar("Code")
end

--- Goes on at another label of the running script; the rest of this one is not run.
function jump(label)
    _branch(0, label, unpack({}, 1, 15))
    while true do
        next_frame()
    end
end
