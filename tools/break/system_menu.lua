-- args: dungeon
-- Opens and closes the system menu in a battle, F6 and Escape, as often as OPENINGS says
-- (100,000), and follows the memory that the process holds: in all it may grow by less than 10 MiB.
local openings = tonumber(os.getenv("OPENINGS") or "100000")
local most_growth_mib = 10

--- The memory that the process holds, in MiB.
local function resident_mib()
    local status = assert(io.open("/proc/self/status"))
    for line in status:lines() do
        local kib = line:match("^VmRSS:%s+(%d+)")
        if kib then
            status:close()
            return tonumber(kib) / 1024
        end
    end
    status:close()
    error("no VmRSS in /proc/self/status")
end

local waited = 0
while top() ~= "Battle" and waited < 6000 do
    frames(10)
    waited = waited + 10
end
assert(top() == "Battle", "no battle, but " .. top())
frames(120)

local before = resident_mib()
for opening = 1, openings do
    key("F6")
    frames(1)
    assert(top() == "SystemMenu", "the system menu did not open")
    key("Escape")
    frames(1)
    if opening == 1 or opening == 100 or opening == 1000 or opening % 10000 == 0 then
        io.write(("menus: %d openings, %.1f MiB\n"):format(opening, resident_mib()))
        io.flush()
    end
end
frames(60)
assert(top() == "Battle", "the battle did not come back, but " .. top())
local growth = resident_mib() - before
io.write(("menus: %d openings grew the process from %.1f MiB by %.1f MiB\n"):format(openings,
    before, growth))
assert(growth < most_growth_mib, ("menus: FAILED, more than %d MiB"):format(most_growth_mib))
io.write("menus: passed\n")
