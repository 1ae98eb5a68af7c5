// Playing a compiled animation against time. A segment is one frame list with the frame time
// before it and the move after it; its first frame shows as soon as it begins, each further one
// after the frame time, and a step that passes a whole list finishes it at once.

#include "adv/sprite/sprite.h"

#include "device/sound/ds_sound.h"
#include "device/sound/sound_effects.h"
#include "device/sound/volume.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

/// What an advance does after a callback.
enum class flow_t {
    go_on,
    stop,    ///< Another animation was started: the advance is over, and it went well.
    give_up, ///< A callback said no, or the sprite is gone.
};

constexpr double kMillisecond = 0.001;

/// Whether the record is one of the data's, which it may not be once the data was replaced.
bool is_record_of(const SpriteData& data, const AnimationRecord* record)
{
    const AnimationRecord* first = data.animations.data();
    return !std::less<>()(record, first) && std::less<>()(record, first + data.animations.size());
}

} // namespace

class ISprite::Player {
public:
    /// `firstStep` reads the first segment at once, and no further.
    Player(ISprite& sprite, bool firstStep)
        : s_(sprite), alive_(sprite.self_), plays_(sprite.plays_), firstStep_(firstStep)
    {
    }

    bool advance(double seconds)
    {
        if (!s_.data)
            return false;
        s_.drawn = false;
        if (!firstStep_ && seconds == 0)
            return true;
        if (!s_.animation || !(s_.flags & SpriteFlags::kPlaying) ||
            !is_record_of(*s_.data, s_.animation))
            return true;

        const double scaled = s_.speed * seconds;
        s_.totalTime += scaled;
        s_.segmentTime += scaled;
        s_.frameTime += scaled;
        bool newSegment = false;
        if (firstStep_ || s_.segmentTime > s_.segmentDuration) {
            if (const flow_t flow = change_segments(scaled); flow != flow_t::go_on)
                return flow == flow_t::stop;
            newSegment = true;
        }
        return step_frames(scaled, newSegment);
    }

private:
    std::uint16_t word(std::size_t at) const
    {
        const std::vector<std::uint16_t>& operations = s_.animation->operations;
        return at < operations.size() ? operations[at] : SpriteOp::kEnd;
    }

    static bool ends_list(std::uint16_t word)
    {
        return word == SpriteOp::kListEnd || word == SpriteOp::kEnd;
    }

    static bool has_argument(std::uint16_t word)
    {
        return word == SpriteOp::kEvent || word == SpriteOp::kSound;
    }

    flow_t change_segments(double step)
    {
        // A looping stream that takes no time would come round for ever.
        bool cameRound = false;
        bool passTookTime = false;
        do {
            if (const flow_t flow = finish_list(); flow != flow_t::go_on)
                return flow;
            apply_owed_moves();
            if (step > 0) {
                s_.segmentTime -= s_.segmentDuration;
                s_.frameTime = s_.segmentTime;
            }
            for (;;) {
                const std::uint16_t op = word(s_.pc);
                if (op == SpriteOp::kFrameTime) {
                    s_.frameMs = word(s_.pc + 1);
                    s_.pc += 2;
                    continue;
                }
                if (op != SpriteOp::kEnd)
                    break;
                if (cameRound && !passTookTime)
                    return flow_t::stop;
                if (const flow_t flow = reach_end(); flow != flow_t::go_on)
                    return flow;
                step = s_.segmentTime;
                cameRound = true;
                passTookTime = false;
            }
            read_segment();
            passTookTime = passTookTime || s_.segmentDuration > 0;
        } while (!firstStep_ && s_.segmentTime > s_.segmentDuration);
        return flow_t::go_on;
    }

    /// The end marker: tells the owner, and starts over or stops.
    flow_t reach_end()
    {
        if (s_.onEnd) {
            const auto onEnd = s_.onEnd;
            if (const flow_t flow = after_callback(onEnd(s_, s_.segmentTime));
                flow != flow_t::go_on)
                return flow;
        }
        s_.pc = 0;
        s_.frameMs = kDefaultSpriteFrameMs;
        s_.totalTime = s_.frameTime = s_.segmentTime;
        s_.segmentDuration = 0;
        if (s_.flags & SpriteFlags::kLoop)
            return flow_t::go_on;
        s_.flags &= ~SpriteFlags::kPlaying;
        return flow_t::stop;
    }

    /// The frame list at `pc`, if there is one, and the move after it.
    void read_segment()
    {
        std::uint32_t frames = 0;
        if (word(s_.pc) == SpriteOp::kList) {
            s_.listPos = s_.pc + 1;
            std::size_t at = s_.listPos;
            for (; !ends_list(word(at)); at += has_argument(word(at)) ? 2 : 1)
                frames += has_argument(word(at)) ? 0 : 1;
            s_.pc = at + 1;
            s_.segmentDuration = frames * s_.frameMs * kMillisecond;
            s_.moveSteps = s_.moveStep != D3DXVECTOR3{} ? frames : 0;
            s_.inFrameList = true;
        } else {
            // Without a list no frame is shown, and no time passes.
            s_.segmentDuration = 0;
            s_.moveSteps = 0;
            s_.inFrameList = false;
            if (word(s_.pc) != SpriteOp::kMove)
                ++s_.pc;
        }
        if (word(s_.pc) == SpriteOp::kMove)
            read_move(frames);
        s_.moveStepsDone = 0;
    }

    /// Spreads a move over the frames of the list before it; after no list it moves nothing.
    void read_move(std::uint32_t frames)
    {
        D3DXVECTOR3 total;
        if (s_.data->is3D) {
            float axes[3];
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const std::uint32_t bits =
                    word(s_.pc + 1 + 2 * axis) | std::uint32_t{word(s_.pc + 2 + 2 * axis)} << 16;
                std::memcpy(&axes[axis], &bits, sizeof(float));
            }
            total = {axes[0], axes[1], axes[2]};
            s_.pc += 7;
        } else {
            const auto whole = [](std::uint16_t bits) {
                return static_cast<float>(static_cast<std::int16_t>(bits));
            };
            total = {whole(word(s_.pc + 1)), whole(word(s_.pc + 2)), 0};
            s_.pc += 3;
        }
        s_.moveStep = frames > 0 ? total / static_cast<float>(frames) : D3DXVECTOR3{};
        s_.moveSteps = s_.moveStep != D3DXVECTOR3{} ? frames : 0;
    }

    /// Shows the rest of the list at once; its events are told, its sounds are not played.
    flow_t finish_list()
    {
        if (!s_.inFrameList)
            return flow_t::go_on;
        for (std::uint16_t op = word(s_.listPos); !ends_list(op); op = word(s_.listPos)) {
            if (op == SpriteOp::kEvent) {
                s_.listPos += 2;
                if (const flow_t flow = tell_event(word(s_.listPos - 1)); flow != flow_t::go_on)
                    return flow;
            } else if (op == SpriteOp::kSound) {
                s_.listPos += 2;
            } else {
                show(op);
            }
        }
        s_.inFrameList = false;
        return flow_t::go_on;
    }

    bool step_frames(double scaled, bool newSegment)
    {
        if (scaled > 0 && s_.onAdvance) {
            const auto onAdvance = s_.onAdvance;
            if (const flow_t flow = after_callback(onAdvance(s_, scaled)); flow != flow_t::go_on)
                return flow == flow_t::stop;
        }
        if (!s_.inFrameList)
            return true;
        const double frameSeconds = s_.frameMs * kMillisecond;
        for (;;) {
            if (!newSegment && !(s_.frameTime > frameSeconds))
                return true;
            std::uint16_t op = word(s_.listPos);
            for (; has_argument(op); op = word(s_.listPos)) {
                s_.listPos += 2;
                if (op == SpriteOp::kSound) {
                    play_sound(word(s_.listPos - 1));
                } else if (const flow_t flow = tell_event(word(s_.listPos - 1));
                           flow != flow_t::go_on) {
                    return flow == flow_t::stop;
                }
            }
            if (!newSegment)
                s_.frameTime -= frameSeconds;
            if (ends_list(op)) {
                s_.inFrameList = false;
                return true;
            }
            show(op);
            newSegment = false;
            if (ends_list(word(s_.listPos))) {
                s_.inFrameList = false;
                return true;
            }
        }
    }

    /// Shows the pattern at `listPos`, or passes over a word that is none, and moves one step.
    void show(std::uint16_t op)
    {
        ++s_.listPos;
        if (op >= SpriteOp::kFirstControl)
            return;
        s_.pattern = op;
        if (s_.moveStepsDone < s_.moveSteps) {
            ++s_.moveStepsDone;
            move_by(1);
        }
    }

    void apply_owed_moves()
    {
        if (s_.moveStepsDone < s_.moveSteps)
            move_by(s_.moveSteps - s_.moveStepsDone);
        s_.moveStepsDone = 0;
    }

    /// A 3D sprite gathers its moves apart from its position; a 2D one moves by whole pixels.
    void move_by(std::uint32_t steps)
    {
        const auto k = static_cast<float>(steps);
        if (s_.data->is3D) {
            s_.moveOffset += s_.moveStep * k;
            return;
        }
        const float signX = s_.flags & SpriteFlags::kMirrorX ? -1.0f : 1.0f;
        const float signY = s_.flags & SpriteFlags::kMirrorY ? -1.0f : 1.0f;
        s_.position.x += std::trunc(signX * k * s_.moveStep.x);
        s_.position.y += std::trunc(signY * k * s_.moveStep.y);
    }

    void play_sound(std::uint16_t index) const
    {
        if (index >= s_.data->sounds.size() || !s_.data->sounds[index])
            return;
        DSSound& sound = *s_.data->sounds[index];
        sound.SetVolume(LevelToDSVolume(pellmar::sound::ducked_effect_level()));
        sound.Play();
    }

    /// An event letter. A listener that answers no has the sprite deleted.
    flow_t tell_event(std::uint16_t letter)
    {
        if (!s_.onEvent)
            return flow_t::go_on;
        const auto onEvent = s_.onEvent;
        const bool keep = onEvent(s_, static_cast<char>(letter));
        if (alive_.expired())
            return flow_t::give_up;
        if (!keep) {
            delete &s_;
            return flow_t::give_up;
        }
        return after_callback(true);
    }

    flow_t after_callback(bool answer) const
    {
        if (alive_.expired() || !answer)
            return flow_t::give_up;
        return s_.plays_ == plays_ ? flow_t::go_on : flow_t::stop;
    }

    ISprite& s_;
    std::weak_ptr<ISprite> alive_;
    unsigned plays_;
    bool firstStep_;
};

bool ISprite::Play(const AnimationRecord* record, double seconds, std::uint32_t newFlags)
{
    if (!data || !record || !is_record_of(*data, record))
        return false;

    animation = record;
    animationName = record->name;
    moveStep = {};
    pattern = -1;
    frameMs = kDefaultSpriteFrameMs;
    speed = 1;
    pc = listPos = 0;
    totalTime = segmentDuration = segmentTime = frameTime = 0;
    moveSteps = moveStepsDone = 0;
    inFrameList = false;
    flags = newFlags;
    ++plays_;

    const std::weak_ptr<ISprite> alive = self_;
    Player(*this, true).advance(seconds);
    return !alive.expired();
}

bool ISprite::PlayByName(std::string_view name, std::uint32_t newFlags, double seconds)
{
    return Play(FindAnimationRecord(name), seconds, newFlags);
}

bool ISprite::Advance(double seconds)
{
    return Player(*this, false).advance(seconds);
}

void ISprite::UpdateAll(double seconds)
{
    if (seconds == 0) {
        for (ISprite* sprite : ISpriteList())
            sprite->drawn = false;
        return;
    }
    // Advancing one sprite may create or destroy others.
    std::vector<std::weak_ptr<ISprite>> snapshot;
    snapshot.reserve(ISpriteList().size());
    for (const ISprite* sprite : ISpriteList())
        snapshot.push_back(sprite->watch());
    for (const std::weak_ptr<ISprite>& watched : snapshot)
        if (const std::shared_ptr<ISprite> sprite = watched.lock(); sprite && !sprite->manualUpdate)
            sprite->Advance(seconds);
}
