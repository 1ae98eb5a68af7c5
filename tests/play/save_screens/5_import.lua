-- args: story
-- options: --no-raster
-- A save of a sibling product, made here: a quick save carrying a bun, put where that product
-- keeps its saves. The import screen picks it, and the bun comes over.
local check = require "check"
local slots = require "slot_files"

local BUN = 0x06000001
local sibling = "user/documents/TarkelWorks/Dorvanel/save/"

local function copy(from, to)
    local source = assert(io.open(from, "rb"))
    local bytes = source:read("*a")
    source:close()
    local target = assert(io.open(to, "wb"))
    target:write(bytes)
    target:close()
end

frames(60)
game(([[_DAT_MakeItem(%d, 2, 0, 0x10)
        DAT_AddItem()
        _save("A bun for the road", "story_opening", false)]]):format(BUN))
command(41001) -- quick save
frames(10)
check.equal(slots.exists(0), true)
assert(os.execute("mkdir -p " .. sibling))
copy(slots.path(0), sibling .. "save001.dat")
game(("DAT_EraseItem2(%d, 99)"):format(BUN))
check.equal(game(("return DAT_HasItem(%d)"):format(BUN)), false)

game("_SetImportSource('dorvanel', 'Dorvanel', -1, 0)")
check.equal(game("return _IsAvailableImport()"), true)

-- Leaving the screen answers -1.
check.equal(game("return _ImportMenu(0)"), true)
frames(20)
key("Escape")
frames(20)
check.equal(top(), "Script")
check.equal(game("return GetVar('Result')"), -1)

check.equal(game("return _ImportMenu(0)"), true)
frames(20)
screenshot("import_screen.png")
slots.choose(0)
frames(20)
check.equal(top(), "Script")
check.equal(game("return GetVar('Result')"), 0)

game("_SetImportSource('dorvanel', 'Dorvanel', GetVar('Result'), 4)")
check.equal(game("return _ApplyImportData()"), true)
check.equal(game("return BTL_ApplyImported()"), true)
check.equal(game(("return DAT_HasItem(%d)"):format(BUN)), true)
check.equal(game("return _ApplyImportData()"), false) -- the queue is empty now
