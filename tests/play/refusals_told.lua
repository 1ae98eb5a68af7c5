-- args: dungeon
-- options: --seed 11
-- What the party cannot do is told. The lamplight lens held up with nothing in the bag to find
-- out is spent without a word, as every light is. Lantern Call's roster shows the glimmoth that is
-- on the floor already in yellow: a click calls it home and back. Called so, its row is grey, and
-- a click on it is refused without a word. A bag too full for a bun that Maren steps onto tells
-- that she leaves the bun where it lies.
local battle_menu = require "battle_menu"
local check = require "check"
local screen = require "screen"
local told = require "told"
local walker = require "walker"

local LENS = 0x06200500
local LANTERN_CALL = 0x1000002c
local BUN, SWORD = 0x06000001, 0x02000001
-- More than the bag has room for.
local ROOM = 200

battle_menu.wait_for_battle()
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(LENS)), true)
check.equal(walker.use_item({LENS}), true)
frames(90)
check.equal(told("There is nothing to look over."), 0)

game("BTL_SetPlayerLevel(5) _BTL_ResetStatus(false)")
frames(20)

--- Opens Lantern Call's roster from the skills.
local function open_roster()
    battle_menu.choose(battle_menu.skills)
    battle_menu.go_to_skill(LANTERN_CALL)
    key("Enter")
    frames(30)
end

-- The glimmoth that came down with the party is called home and back again.
open_roster()
screen.point(450, 169)
frames(10)
screen.click(450, 169)
frames(60)
check.equal(told("Glimmoth comes back to the barn."), 1)
battle_menu.back_in_battle()

-- Called so, it stands on the floor as the call's own: its row is grey now, and a click on it is
-- refused with the refusal's sound alone, the roster staying as it stands.
open_roster()
screen.point(450, 169)
frames(10)
screenshot("roster_grey.png")
screen.click(450, 169)
frames(30)
screenshot("roster_refused.png")
local left, top = screen.at(430, 340)
check.equal(differs_from("roster_grey.png", left, top, 420, 40) < 0.02, true)
-- The glimmoth's sheet stays in the panel below as it was.
local sheet_left, sheet_top = screen.at(200, 560)
local sheet_right, sheet_bottom = screen.at(1080, 700)
check.equal(differs_from("roster_grey.png", sheet_left, sheet_top, sheet_right - sheet_left,
                         sheet_bottom - sheet_top) < 0.05, true)
battle_menu.back_in_battle()

-- The bag filled up to the last entry, and a bun laid beside Maren: she steps onto it.
for _ = 1, ROOM do
    if not game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(SWORD)) then
        break
    end
end
local x, z = walker.cell()
local laid
-- Down the room first: the stairs stand at its head.
for _, way in ipairs({3, 4, 2, 1}) do
    local step = ({{0, -1}, {1, 0}, {0, 1}, {-1, 0}})[way]
    if game(("_DAT_MakeItem(%d, 1, 0, 0) local put = _BTL_AddSelectItem(%d, %d) "
        .. "DAT_UnselectItem() return put"):format(BUN, x + step[1], z + step[2])) then
        laid = way
        break
    end
end
check.equal(laid ~= nil, true)
walker.step(walker.keys.ways[laid])
frames(60)
check.equal(told("where it lies."), 1)
