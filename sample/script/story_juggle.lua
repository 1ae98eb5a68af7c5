-- Tobin juggles before Granny Orla's stage: three apples from her basket, then the pear that Maren
-- tosses in, an apple that gets away and bounces across the boards, and a leaf that will not come
-- down at all. Every throw flies by a curve of its own, which the scene names below. Its scene is
-- the story's (story_juggle), and Granny Orla's stage in the yard offers it.

local FAR_LEFT, MIDDLE = 4, 1
local IN_FRONT = 12 -- standing pictures draw from 10: the fruit flies before them

-- The curves of `_effect`, by their numbers: each group of three eases in, out, and both.
local CUBIC = {4, 5, 6}
local QUARTIC = {7, 8, 9}
local QUINTIC = {10, 11, 12}
local SINE = {13, 14, 15}
local CIRCLE = {16, 17, 18}
local SMOOTHSTEP = 19
local SQUARE_ROOT, CUBE_ROOT, FOURTH_ROOT = 20, 21, 22
local EXPONENTIAL = {23, 24, 25}
local BACK = {26, 27, 28}
local BOUNCE = {29, 30, 31}
local IN, OUT, BOTH = 1, 2, 3

-- Where things are, as fractions of the screen (a picture's top left): Tobin's hands, the top of
-- a throw, and the boards of the stage.
local LEFT_HAND, RIGHT_HAND = {0.40, 0.60}, {0.555, 0.60}
local HIGH_LEFT, HIGH_MIDDLE, HIGH_RIGHT = {0.42, 0.05}, {0.478, 0.01}, {0.535, 0.05}
local BOARDS = {0.72, 0.60}
local BETWEEN_HANDS = {0.478, 0.58}
local APPLES = {"apple_1", "apple_2", "apple_3"}

local line = spoken

--- Queues a move of `layer` to `to` over `seconds` along `curve`.
local function fly(layer, to, seconds, curve)
    _effect(1, to[1], to[2], 0, 0, 0, 0, layer, seconds, curve)
end

--- Puts the picture `file` on the screen as `layer` at `at`.
local function bring(file, layer, at)
    _layer(file, layer, 255, 255, 255, 255, IN_FRONT, -1, -1)
    fly(layer, at, 0, 1000)
end

--- One throw from hand to hand: up slowing down, down gathering speed, by one family of curves.
local function throw(layer, from, top, to, seconds, family)
    fly(layer, top, seconds / 2, family[OUT])
    fly(layer, to, seconds / 2, family[IN])
    fly(layer, from, 0.25, SMOOTHSTEP)
end

--- Waits until every layer of `layers` has flown, unless the player skips.
local function wait_for(layers)
    if _IsEffectSkip() then
        return
    end
    for _, layer in ipairs(layers) do
        wait(layer)
    end
end

--- The three apples go round: each by two families of curves, one throw after the other.
local function cascade()
    throw(APPLES[1], LEFT_HAND, HIGH_RIGHT, RIGHT_HAND, 1.2, CUBIC)
    throw(APPLES[1], LEFT_HAND, HIGH_MIDDLE, RIGHT_HAND, 1.2, QUARTIC)
    throw(APPLES[2], RIGHT_HAND, HIGH_LEFT, LEFT_HAND, 1.2, QUINTIC)
    throw(APPLES[2], RIGHT_HAND, HIGH_MIDDLE, LEFT_HAND, 1.2, SINE)
    throw(APPLES[3], LEFT_HAND, HIGH_MIDDLE, RIGHT_HAND, 1.2, CIRCLE)
    throw(APPLES[3], LEFT_HAND, HIGH_RIGHT, RIGHT_HAND, 1.2, EXPONENTIAL)
end

--- The showing-off part: the apples sway in a row over his head, each easing in and out its own way.
local function sway()
    local rows = {{APPLES[1], 0.36}, {APPLES[2], 0.478}, {APPLES[3], 0.60}}
    local families = {CUBIC, QUARTIC, QUINTIC, SINE, CIRCLE, EXPONENTIAL}
    for index, row in ipairs(rows) do
        local layer, x = row[1], row[2]
        fly(layer, {x, 0.06}, 0.8, families[index][BOTH])
        fly(layer, {x, 0.14}, 0.8, families[index + 3][BOTH])
    end
    -- And down into his hands again, the middle one to rest on his arm.
    fly(APPLES[1], LEFT_HAND, 0.6, SMOOTHSTEP)
    fly(APPLES[2], {0.44, 0.63}, 0.6, SMOOTHSTEP)
    fly(APPLES[3], RIGHT_HAND, 0.6, SMOOTHSTEP)
end

function story.juggle()
    _stand("maren", FAR_LEFT, 0.4, 0)
    _stand("tobin", MIDDLE, 0.4, 0)
    for index, apple in ipairs(APPLES) do
        bring("juggle_apple", apple, index == 2 and RIGHT_HAND or LEFT_HAND)
    end
    narrate("Tobin climbs onto the front of Granny Orla's stage with three apples from her basket.",
            "トビンが、オーラばあさんのかごからりんごを三つ持って、舞台の前にあがった。")
    line("tobin", "Ladies and gentlemen! Tobin the Magnificent, and his flying apples!",
         "みなさま！　すばらしきトビンと、空飛ぶりんごでございます！")
    cascade()
    line("maren", "They really are flying! Each one goes up a little differently.",
         "ほんとうに飛んでる！　ひとつずつ、ちょっとずつちがう上がり方。")
    wait_for(APPLES)
    sway()
    line("tobin", "And now... the swaying apples! Don't blink!", "お次は……ゆれるりんご！　まばたき禁止！")
    wait_for(APPLES)

    -- Maren tosses in the pear: it draws back before it flies, overshoots into his hand and wobbles.
    bring("juggle_pear", "pear", {0.22, 0.55})
    line("maren", "Catch, Tobin! One more!", "トビン、受けとって！　もうひとつ！")
    fly("pear", {0.30, 0.10}, 0.9, BACK[IN])
    fly("pear", RIGHT_HAND, 0.9, BACK[OUT])
    fly("pear", BETWEEN_HANDS, 0.7, BACK[BOTH])
    line("tobin", "Whoa, a pear! It's heavier at the bottom. It wobbles!", "わっ、洋なし！　下のほうが重くて、ぐらぐらする！")
    wait_for({"pear"})

    -- One apple gets away: down it bounces on the boards, and hops back up to his hand like a frog.
    fly(APPLES[3], BOARDS, 1.4, BOUNCE[OUT])
    _effect(6, 1, 0, 0, 0, 0, 0, APPLES[3], 1.4, SINE[OUT])
    narrate("One apple slips away and bounces across the boards of the stage.",
            "りんごがひとつ手からすべって、舞台の板の上をはねていった。")
    fly(APPLES[3], RIGHT_HAND, 1.4, BOUNCE[IN])
    _effect(6, 0, 0, 0, 0, 0, 0, APPLES[3], 1.0, CIRCLE[BOTH])
    line("tobin", "Come back! ...It came back! It hopped all the way up like a frog!",
         "もどってこーい！　……もどってきた！　カエルみたいにぴょんぴょん上がってきた！")
    fly("pear", {0.478, 0.30}, 1.0, BOUNCE[BOTH])
    fly("pear", BETWEEN_HANDS, 0.6, SMOOTHSTEP)
    wait_for({APPLES[3], "pear"})

    -- A leaf off the pear tree joins in and will not come down: it rises fast and slows, turning.
    bring("juggle_leaf", "leaf", {0.66, 0.40})
    _effect(4, 0, 0, 0, 0, 0, 0, "leaf", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "leaf", 0.6, SQUARE_ROOT)
    fly("leaf", {0.72, 0.22}, 1.2, SQUARE_ROOT)
    fly("leaf", {0.62, 0.12}, 1.2, CUBE_ROOT)
    fly("leaf", {0.78, 0.04}, 1.2, FOURTH_ROOT)
    narrate("A leaf from the pear tree drifts in among the fruit, and every time it nearly falls, the warm air off the fire lifts it again.",
            "洋なしの木の葉っぱが一枚、くだものにまじって舞いこんだ。落ちそうになるたびに、たき火のあたたかい風がまた持ちあげる。")
    line("orla", "Ha! Even the leaves want to be in your show, Tobin.", "ほほ！　葉っぱまでおまえさんの出し物に出たいんだねえ、トビン。")
    _effect(4, 0, 0, 0, 0, 0, 0, "leaf", 0.8, EXPONENTIAL[IN])
    wait_for({"leaf"})

    -- The bow: everything drops into the basket, which grows and shrinks as it is caught.
    line("tobin", "Thank you, thank you! Tobin the Magnificent will take your applause now.",
         "ありがとう、ありがとう！　すばらしきトビン、はくしゅをお受けいたします。")
    for _, layer in ipairs({APPLES[1], APPLES[2], APPLES[3], "pear"}) do
        _effect(5, 1.3, 1.3, 0, 0, 0, 0, layer, 0.3, BACK[OUT])
        _effect(5, 1, 1, 0, 0, 0, 0, layer, 0.3, QUARTIC[IN])
        _effect(4, 0, 0, 0, 0, 0, 0, layer, 0.5, QUINTIC[OUT])
    end
    line("maren", "Bravo! You should juggle at the summer fair.", "ブラボー！　夏祭りでもやったらいいのに。")
    line("orla", "Now put my apples back in the basket, Magnificent, before they bruise.",
         "さあ、いたむ前にりんごをかごにおもどし、すばらしきトビンさん。")
    wait_for({"pear"})
    _stand("", 1, 0.3, 0)
    wait(0.4)
    for _, layer in ipairs({APPLES[1], APPLES[2], APPLES[3], "pear", "leaf"}) do
        _clear(layer)
    end
end
