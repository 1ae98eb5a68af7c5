-- Assertions for play scripts: local check = require "check"

local check = {}

function check.equal(actual, expected)
    if actual ~= expected then
        error(("expected %s, got %s"):format(tostring(expected), tostring(actual)), 2)
    end
end

--- Runs frames until `condition()` holds; an error after `limit` of them (600 unless given).
function check.eventually(condition, limit)
    for _ = 1, limit or 600 do
        if condition() then
            return
        end
        frames(1)
    end
    error("it never happened", 2)
end

--- Whether `list` (such as the conditions that `gauges()` lists) holds `value`.
function check.has(list, value)
    for _, each in ipairs(list or {}) do
        if each == value then
            return true
        end
    end
    return false
end

--- The bytes of a file, such as a screenshot.
function check.read(path)
    local file = assert(io.open(path, "rb"))
    local bytes = file:read("*a")
    file:close()
    return bytes
end

return check
