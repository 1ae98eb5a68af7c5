-- What the party owns, for play scripts: local ledger = require "ledger"
--
-- A ledger counts the pieces of each item id in the bag, the storage and the parcels, and the coins.

local ledger = {}

--- The entries of one list, "bag", "storage" or "parcels": {id = , stack = , level = , flags = ,
--- owner = } each, in order.
function ledger.entries(list)
    return items(list)
end

--- The first entry of `id` in `list`, and its place there; nil when the list has none.
function ledger.first(list, id)
    for place, entry in ipairs(ledger.entries(list)) do
        if entry.id == id then
            return entry, place
        end
    end
end

--- The pieces of each id in `list`; an equipment entry counts 1.
function ledger.count(list)
    local pieces = {}
    for _, entry in ipairs(ledger.entries(list)) do
        pieces[entry.id] = (pieces[entry.id] or 0) + math.max(entry.stack, 1)
    end
    return pieces
end

--- The pieces of `id` in the bag now.
function ledger.pieces(id)
    return ledger.count("bag")[id] or 0
end

--- Everything the party owns now.
function ledger.take()
    return {money = game("return DAT_GetSigned(3)"), bag = ledger.count("bag"),
            storage = ledger.count("storage"), parcels = ledger.count("parcels")}
end

--- The pieces of each id over all the lists of a ledger.
function ledger.total(taken)
    local sum = {}
    for _, list in ipairs({"bag", "storage", "parcels"}) do
        for id, count in pairs(taken[list]) do
            sum[id] = (sum[id] or 0) + count
        end
    end
    return sum
end

return ledger
