-- What the battle hands to the scripts while it runs: a defeat, a capture, youkon and kotodama
-- found, and a reserved victory. The battle shows these itself; the hollow adds no scene of its
-- own, so each label simply lets the battle go on.

_include("library")
local labels = script("battle")

local function go_on()
end

for _, label in ipairs({"kill", "seize", "capture", "youkon", "kotodama", "win_event"}) do
    labels[label] = go_on
end
