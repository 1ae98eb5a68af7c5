-- The staff roll at the end of the story: the credits over the story's tune, white on black.

local ROLL_MUSIC = 2

--- Runs the credits to their end; the story goes on over the last picture they leave.
function staff_roll()
    _playmusic(ROLL_MUSIC, 1, 80)
    if _BeginStaffroll(words("staffroll", "staffroll_ja"), true) then
        -- The script waits under the roll, and runs again once the roll has ended itself.
        next_frame()
    end
    _stopmusic()
end
