-- args: camp
-- options: --seed 3
-- Tobin holds on to a foe on the Ember Vault's first floor, and the foe falls while he holds it:
-- he lets go and comes back to Maren's side, and keeps by her as she walks on, rather than staying
-- drawn where the foe fell. A bot walks the floor by the keys and fights what it meets, until it
-- has walked on for a while after Tobin first holds on; all along, the case notes how far from
-- Maren Tobin is drawn, and shoots the frame where he first holds on ("tobin_holds_on.png") and the
-- one where he is farthest from her ("tobin_farthest.png").
local check = require "check"
local walker = require "walker"
local yard = require "yard"

walker.versatile = true
local VAULT, LEVEL = 9, 3
local FLOOR_FRAMES = 60 * 60 * 20
-- Beside her he is drawn three quarters of a cell away; clinging to a foe beside her, under two.
local NEAR = 2.0
-- Farther than that he may be for a moment, while a move of his own or hers plays.
local LONGEST_AWAY = 180
-- After he first holds on: the fight's end, and a walk on long enough to leave the foe's place
-- well behind, were he left drawn there.
local WALK_ON_FRAMES = 60 * 40

local held = false
local played, held_at = 0, nil
local away, longest, farthest = 0, 0, 0
local play_frames = frames

--- Whether the log tells of a foe held fast, as Tobin holds on to it.
local function foe_held()
    for _, line in ipairs(battle_log()) do
        local plain = line:gsub("%[%x*%]", "")
        if plain:find(" is held fast!", 1, true) and not plain:find("^Maren")
            and not plain:find("^Tobin") then
            return true
        end
    end
    return false
end

--- Runs the frames, and notes where Tobin is drawn after them.
local function watched_frames(count)
    play_frames(count)
    played = played + count
    if not held and foe_held() then
        held, held_at = true, played
        screenshot("tobin_holds_on.png")
    end
    local view = floor_map()
    local apart = view and view.partner and view.partner.apart
    if not apart then
        return
    end
    away = apart > NEAR and away + count or 0
    longest = math.max(longest, away)
    if apart > farthest then
        farthest = apart
        screenshot("tobin_farthest.png")
    end
end

yard.wait_for_camp()
-- The hollow is behind them, and Tobin knows how to hold on to a foe.
game(("SetVar('HollowCleared', 1) BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(LEVEL))
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go_down(VAULT)
check.eventually(function() return top() == "Battle" end, 600)
frames = watched_frames
walker.enough = function() return held_at ~= nil and played - held_at >= WALK_ON_FRAMES end
local outcome = walker.explore_floor(FLOOR_FRAMES)
walker.enough = nil
frames = play_frames
print(("floor 1: %s; held: %s; Tobin drawn up to %.2f cells from Maren, and over %.1f cells away"
       .. " for %d frames at the longest"):format(outcome, tostring(held), farthest, NEAR, longest))
check.equal(held, true)
check.equal(longest <= LONGEST_AWAY, true)
