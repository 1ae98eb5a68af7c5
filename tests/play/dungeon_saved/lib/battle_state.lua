-- What a loaded battle must bring back: local battle_state = require "battle_state"
local battle_state = {}

--- The floor, the player's cell and facing, the enemies left and the player's gauges, as one
--- line of text.
function battle_state.line()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local hp, max_hp, hunger, max_hunger = gauges()
    return ("floor %d at %d,%d facing %d, %d enemies, hp %d/%d, hunger %d/%d"):format(
        game("return GetVar('DungeonFloor')"), x, z, game("return BTL_GetPlayerDir()"),
        game("return BTL_GetEnemyCount()"), hp, max_hp, hunger, max_hunger)
end

battle_state.file = "battle_state.txt"

return battle_state
