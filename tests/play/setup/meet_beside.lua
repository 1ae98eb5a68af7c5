-- A creature put beside the leader, who turns to face it, for test cases:
-- local meet_beside = require "meet_beside"
local check = require "check"
local put_beside = require "put_beside"

--- Puts a unit of `id` at `level` (a boss when `as_boss`) beside the leader, turns her to it, and
--- answers its serial.
return function(id, level, as_boss)
    local serial = put_beside(id, level, as_boss)
    check.equal(serial ~= 0, true)
    frames(10)
    key("Tab")
    frames(10)
    return serial
end
