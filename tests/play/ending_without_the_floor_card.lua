-- args: camp
-- options: --no-raster --seed 3
-- The ending begins on the nest's picture alone: the window keeps nothing of the floor's card that
-- the nest began with, and shows again only with the Cinder Owl's first line.
local check = require "check"
local yard = require "yard"

local VAULT = 9
local NEXT_FLOOR = 4
local FLOORS = 3
local CARD = "Ember Vault, floor"
local FIRST_LINE = "The Cinder Owl ruffles"

yard.wait_for_camp()
game('SetVar("HollowCleared", 1)')
key("Space")
check.eventually(function() return top() == "Script" end)
frames(30)
yard.go_down(VAULT)
-- Each floor is left as by its stairs; once the nest is left so, the vault is won.
for _ = 1, FLOORS do
    check.eventually(function() return top() == "Battle" end, 600)
    frames(60)
    game(("BTL_SetLatestResult(%d)"):format(NEXT_FLOOR))
    frames(2)
end
local shown_card, first_line = false, false
for _ = 1, 600 do
    frames(1)
    local text, visible = story_window()
    shown_card = shown_card or (visible and text:find(CARD, 1, true) ~= nil)
    if visible and text:find(FIRST_LINE, 1, true) then
        first_line = true
        break
    end
end
check.equal(first_line, true)
check.equal(shown_card, false)
