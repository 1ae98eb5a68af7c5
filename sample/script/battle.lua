-- What the battle hands to the scripts while it runs: a defeat, a capture, youkon and kotodama
-- found, and a reserved victory. The battle shows these itself; the dungeons add no scene of
-- their own. The glimmoths count the creatures sent home (dungeon.lua), and the victory that
-- the nest reserves comes when the boss has fallen: the boss's nest has no stairs, and the
-- victory ends the vault as the stairs end a floor.

_include("library")
local labels = script("battle")

local NEXT_FLOOR = 4 -- the result of a battle whose party went on

local function go_on()
end

labels.seize = go_on

--- Youkon was gathered from creatures sent home: the battle has shown it and told how many
--- sparks; Granny Orla's jar keeps them.
function labels.youkon()
    BTL_AddYoukon(GetVar("BtlArg1"))
end

--- A creature was won over: it goes to live in Granny Orla's barn, and the wishes that it opens
--- to the party are told in the log.
function labels.capture()
    BTL_AddedSummons()
end

--- A creature or a thing of the floor was sent home: the glimmoths keep count (dungeon.lua).
function labels.kill()
    if dungeon and dungeon.sent_home then
        dungeon.sent_home()
    end
end

-- The kind words the party has learned, which the word trader takes as its coins. The trader's
-- counter reads and spends this very variable.
local KIND_WORDS = "TMP_KOTODAMA"

--- Asked when a creature is sent home: every creature may leave its kind word from the start.
--- A creature without a word leaves none.
function BTL_GetOpenedKotodama(species)
    return 0
end

--- A kind word was learned: the battle has shown it; the party keeps one more to trade.
function labels.kotodama()
    SetVar(KIND_WORDS, GetVar(KIND_WORDS) + 1)
end

function labels.win_event()
    BTL_SetLatestResult(NEXT_FLOOR)
    BTL_FinishAsSoonAsPossible()
end
