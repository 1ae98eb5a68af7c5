-- Wins the Ember Vault for test cases by setting the game's state (the hollow cleared, each
-- floor's result set as by its stairs): local win_the_vault = require "win_the_vault"
local check = require "check"
local yard = require "yard"

--- From the camp fire of a new game, goes down the Ember Vault and leaves each of its floors as
--- by their stairs, the nest the last: the vault is won, and its ending begins.
return function()
    local vault, next_floor, floors = 9, 4, 3
    yard.wait_for_camp()
    game('SetVar("HollowCleared", 1)')
    key("Space")
    check.eventually(function() return top() == "Script" end)
    frames(30)
    yard.go_down(vault)
    for _ = 1, floors do
        check.eventually(function() return top() == "Battle" end, 600)
        frames(60)
        game(("BTL_SetLatestResult(%d)"):format(next_floor))
        frames(2)
    end
end
