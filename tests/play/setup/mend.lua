-- A tonic for the leader while she waits out a long watch, for test cases:
-- local mend = require "mend"
local check = require "check"
local walker = require "walker"

local TONIC = 0x06100001

--- Gives the leader a tonic and has her drink it when she is below six tenths of her health and
--- the screen lets her.
return function()
    local hp, max_hp = gauges()
    if hp and hp < max_hp * 0.6 and walker.screen_free() then
        check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TONIC)), true)
        walker.use_item({TONIC})
    end
end
