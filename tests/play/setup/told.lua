-- How many lines of the battle's log hold some words, for test cases: local told = require "told"

--- How many lines of the battle's log hold `words`, as plain text (without their colours).
return function(words)
    local count = 0
    for _, line in ipairs(battle_log()) do
        if line:gsub("%[%x*%]", ""):find(words, 1, true) then
            count = count + 1
        end
    end
    return count
end
