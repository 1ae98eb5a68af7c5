local check = require "check"

--- Enters the hollow and answers what its first floor was built from: the four seed words that
--- the descent drew, and the cell that the party starts on, as one line of text.
return function()
    check.eventually(function() return top() == "Battle" end, 600)
    local words = {game("return DAT_GetSigned(8), DAT_GetSigned(9), DAT_GetSigned(10), DAT_GetSigned(11)")}
    check.equal(#words, 4)
    check.equal(words[1] == 0 and words[2] == 0 and words[3] == 0 and words[4] == 0, false)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    return table.concat(words, " ") .. " at " .. x .. "," .. z
end
