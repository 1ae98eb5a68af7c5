-- Passing turns in a battle and counting what the party holds: local turns = require "turns"
local ledger = require "ledger"

local turns = {}

--- Passes a turn as a player does: Confirm while Act is held; then `watch` frames, if given, for
--- what the turn brought to play out.
function turns.wait(watch)
    hold("Space")
    frames(2)
    key("Enter")
    release("Space")
    if watch then
        frames(watch)
    end
end

--- How many pieces the bag holds, of everything.
function turns.bag_pieces()
    local count = 0
    for _, n in pairs(ledger.count("bag")) do
        count = count + n
    end
    return count
end

--- The party's coins.
function turns.coins()
    return game("return DAT_GetSigned(3)")
end

--- The things lying on the floor, by their cells ("x,z").
function turns.lying()
    local found = {}
    for _, spot in ipairs(floor_map().items or {}) do
        found[spot.x .. "," .. spot.z] = spot
    end
    return found
end

return turns
