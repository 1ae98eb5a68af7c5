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

--- Defines the three functions by which the game runs the script `name`, and returns its labels.
function script(name)
    local labels = {}
    _G["_" .. name .. "_exist_"] = function(label)
        return labels[label] ~= nil
    end
    _G["_" .. name .. "_jump_"] = function(label)
        local body = labels[label] or error(("%s has no label '%s'"):format(name, label))
        threads[_script_depth()] = coroutine.create(body)
    end
    _G["_" .. name .. "_loop_"] = function()
        return resume(_script_depth())
    end
    return labels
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
