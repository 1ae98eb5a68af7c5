-- args: camp
-- options: --no-raster --seed 3
-- The ending begins on the nest's picture alone: the window keeps nothing of the floor's card that
-- the nest began with, and shows again only with the Cinder Owl's first line.
local check = require "check"
local win_the_vault = require "win_the_vault"

local CARD = "Ember Vault, floor"
local FIRST_LINE = "The Cinder Owl ruffles"

win_the_vault()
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
