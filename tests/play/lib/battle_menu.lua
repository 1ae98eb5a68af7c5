-- The camp's menu over a battle, for play scripts: local battle_menu = require "battle_menu"
local check = require "check"
local screen = require "screen"

local battle_menu = {}

--- Its rows, from the first.
battle_menu.belongings, battle_menu.underfoot, battle_menu.skills = 1, 2, 3
battle_menu.switch_leader, battle_menu.wishes, battle_menu.calls = 4, 5, 6

--- The unit that leads the party now.
function battle_menu.leader()
    return game("return BTL_GetActivePlayer()")
end

--- Waits for the floor's battle and lets its first moments play.
function battle_menu.wait_for_battle()
    check.eventually(function() return top() == "Battle" end, 600)
    frames(90)
end

--- Opens it once the last turn has been played out: by the cancel key, or with `by_click` by a
--- right click.
function battle_menu.open(by_click)
    check.eventually(function()
        if by_click then
            screen.click(900, 600, "right")
        else
            key("Escape")
        end
        frames(30)
        return top() == "Camp"
    end, 20)
end

--- Closes what the last command left open (a notice, the menus) and waits for the battle.
function battle_menu.back_in_battle()
    check.eventually(function()
        if top() == "Camp" then
            key("Escape")
        end
        frames(10)
        return top() == "Battle"
    end, 300)
    frames(30)
end

--- Closes what is left open over the battle (a wish's notice, the menus) by up to four presses of
--- the cancel key, and stops once the battle is on top; whether it is, is for the caller to check.
function battle_menu.close_over_battle()
    for _ = 1, 4 do
        if top() == "Battle" then
            return
        end
        key("Escape")
        frames(12)
    end
end

--- Opens it and chooses its `row`.
function battle_menu.choose(row, by_click)
    battle_menu.open(by_click)
    for _ = 2, row do
        key("Down")
        frames(4)
    end
    key("Enter")
    frames(30)
end

--- Opens the belongings, the commands of the bag's first entry (below the row that puts the list
--- in order) and moves to the command `row` (from 1), which is left for the caller to take.
function battle_menu.to_first_entry_command(row)
    battle_menu.choose(battle_menu.belongings)
    key("Down")
    frames(4)
    key("Enter")
    frames(20)
    for _ = 2, row do
        key("Down")
        frames(4)
    end
end

--- With its skills open, moves down to the skill of `id` that the member in front knows; with
--- `list` ("wishes", "calls") open instead, to the row of `id` there.
function battle_menu.go_to_skill(id, list)
    local below
    for row, skill in ipairs(skills(list)) do
        if skill.id == id then
            below = row - 1
            break
        end
    end
    check.equal(below ~= nil, true)
    for _ = 1, below do
        key("Down")
        frames(4)
    end
end

return battle_menu
