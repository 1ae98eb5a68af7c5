-- What the battle hands to the scripts while it runs: a defeat, a capture, youkon and kotodama
-- found, and a reserved victory. The battle shows these itself; the dungeons add no scene of
-- their own. Only the victory matters here: the boss's nest has no stairs, and the victory that
-- the nest reserves (dungeon.lua) comes when the boss has fallen; it ends the vault as the stairs
-- end a floor.

_include("library")
local labels = script("battle")

local NEXT_FLOOR = 4 -- the result of a battle whose party went on

local function go_on()
end

for _, label in ipairs({"kill", "seize", "capture", "youkon", "kotodama"}) do
    labels[label] = go_on
end

function labels.win_event()
    BTL_SetLatestResult(NEXT_FLOOR)
    BTL_FinishAsSoonAsPossible()
end
