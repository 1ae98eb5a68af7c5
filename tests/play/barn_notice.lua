-- args: camp
-- The barn's training with too few coins shows a notice in place of the levels; Enter closes it
-- and leaves the list of companions in front, and so do Escape and a left click. The purse is
-- spent by training the glimmoth as far as it goes.
local check = require "check"
local screen = require "screen"
local yard = require "yard"

-- Where the notice stands, in the middle of the screen.
local NOTICE = {490, 338, 300, 44}
local SAME = 0.05

local function notice_differs(shot)
    return screen.differs(shot, NOTICE)
end

-- As many levels as the purse pays for: the levels run from the most, at the top, to one.
local MOST_LEVELS = 8

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go(yard.barn)
yard.press("Enter") -- Train
yard.press("Enter") -- the glimmoth
yard.press("Up", MOST_LEVELS)
yard.press("Enter")
frames(40)
-- The report of the growth closes by a left click, on it or beside it.
screen.point(204, 654)
frames(5)
screen.point(200, 650)
frames(5)
screen.click(200, 650)
frames(20)
check.equal(yard.money() < 600, true)
screenshot("companions.png")
yard.press("Enter") -- the glimmoth again, with too few coins left
screenshot("notice.png")
check.equal(notice_differs("companions.png") > SAME, true)
yard.press("Enter")
screenshot("notice_closed.png")
check.equal(notice_differs("companions.png") < SAME, true)
-- Enter on the glimmoth shows it again; Escape closes it as well.
yard.press("Enter")
check.equal(notice_differs("notice.png") < SAME, true)
yard.press("Escape")
check.equal(notice_differs("companions.png") < SAME, true)
-- A left click closes it too, on the notice or beside it, as on every other notice.
for _, at in ipairs({{640, 360}, {200, 650}}) do
    yard.press("Enter")
    check.equal(notice_differs("notice.png") < SAME, true)
    screen.point(at[1] + 4, at[2] + 4)
    frames(5)
    screen.point(at[1], at[2])
    frames(5)
    screen.click(at[1], at[2])
    frames(20)
    check.equal(notice_differs("companions.png") < SAME, true)
end
