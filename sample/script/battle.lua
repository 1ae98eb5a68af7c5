-- What the battle hands to the scripts while it runs: a defeat, a capture, youkon and kotodama
-- found, and a reserved victory. The battle shows these itself; the dungeons add no scene of
-- their own. Only the Cinder Owl's fall matters here: her nest has no stairs, and her fall ends
-- the vault as the stairs end a floor.

_include("library")
local labels = script("battle")

local CINDER_OWL = 210
local NEXT_FLOOR = 4 -- the result of a battle whose party went on

local function go_on()
end

for _, label in ipairs({"seize", "capture", "youkon", "kotodama", "win_event"}) do
    labels[label] = go_on
end

-- A unit was defeated: "BtlParam" holds its unit id.
function labels.kill()
    if GetVar("BtlParam") == CINDER_OWL then
        BTL_SetLatestResult(NEXT_FLOOR)
        BTL_FinishAsSoonAsPossible()
    end
end
