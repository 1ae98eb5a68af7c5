-- A tonic for the leader while she waits out a long watch, for test cases:
-- local mend = require "mend"
local check = require "check"
local walker = require "walker"

local TONIC = 0x06100001
-- How often the screen is asked for before the tonic waits for the next watch: a turn that is
-- still being played out keeps it a while.
local TRIES = 5

--- Gives the leader a tonic and has her drink it when she is below six tenths of her health as
--- the gauges show it, as soon as the screen lets her.
return function()
    local hp, max_hp = gauges()
    if not hp or hp >= max_hp * 0.6 then
        return
    end
    for _ = 1, TRIES do
        if walker.screen_free() then
            check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TONIC)), true)
            walker.use_item({TONIC})
            return
        end
        frames(30)
    end
end
