-- Things put on Maren and taken off again, for test cases: local worn = require "worn"
local check = require "check"

local worn = {}

local MAREN = 10
-- Of an item made for the bag: known for what it is, as if a looking glass had shown it.
local APPRAISED = 0x010

--- Puts one `id` on Maren, made for the bag: it takes the place of the piece of its kind she wore.
function worn.put_on(id)
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, %d) local added = DAT_AddItem() DAT_FindItem() "
                     .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()")
                        :format(id, APPRAISED, MAREN)), MAREN)
end

--- Takes `id` off Maren, back into the bag.
function worn.take_off(id)
    for position, entry in ipairs(items("bag")) do
        if entry.id == id then
            check.equal(game(("DAT_SelectItem(%d) local off = DAT_Unequip() DAT_UnselectItem() "
                             .. "return off"):format(position)), true)
        end
    end
end

--- Whether Maren wears `id`.
function worn.on_maren(id)
    for _, entry in ipairs(items("bag")) do
        if entry.id == id and entry.owner == MAREN then
            return true
        end
    end
    return false
end

--- Maren at `level`, rested. A level set lower keeps the figures of a higher one.
function worn.rest(level)
    game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(level))
    frames(20)
end

return worn
