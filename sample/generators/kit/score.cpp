#include "kit/score.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sample {
namespace {

constexpr double peak = 0.8;
constexpr double room_wet = 0.45;
constexpr double room_tail = 1.6;

struct step_t {
    std::string notes;
    double beat;
    double beats;
};

/// The sounding steps of `text`, and in `bars` how many bars it fills.
std::vector<step_t> parse(std::string_view text, int beats_per_bar, int& bars)
{
    std::vector<step_t> steps;
    std::istringstream words(std::string(text) + " |");
    double beat = 0.0;
    bars = 0;
    for (std::string word; words >> word;) {
        if (word == "|") {
            if (std::abs(beat - ++bars * beats_per_bar) > 1e-6)
                throw std::runtime_error("bar " + std::to_string(bars) +
                                         " has the wrong length: " + std::string(text));
            continue;
        }
        const std::size_t colon = word.find(':');
        const step_t step{word.substr(0, colon), beat,
                          colon == word.npos ? 1.0 : std::stod(word.substr(colon + 1))};
        if (step.notes != "r")
            steps.push_back(step);
        beat += step.beats;
    }
    return steps;
}

int semitones_above_root(char digit, bool minor)
{
    const int third = minor ? 3 : 4;
    switch (digit) {
    case '0': return -5;
    case '1': return 0;
    case '3': return third;
    case '5': return 7;
    case '8': return 12;
    case '9': return 12 + third;
    default: throw std::runtime_error(std::string("not a note of a chord: ") + digit);
    }
}

/// `sound` wound round a loop of `frames`.
sound_t folded(sound_t sound, std::size_t frames)
{
    const std::size_t size = frames * sound.channels;
    for (std::size_t at = size; at < sound.samples.size(); ++at)
        sound.samples[at % size] += sound.samples[at];
    sound.samples.resize(size);
    return sound;
}

} // namespace

score_t::score_t(double beats_per_minute, int beats_per_bar)
    : beat_seconds_(60.0 / beats_per_minute), beats_per_bar_(beats_per_bar)
{
}

score_t& score_t::melody(const player_t& player, int bar, std::string_view notes)
{
    int bars = 0;
    for (const step_t& step : parse(notes, beats_per_bar_, bars))
        play(player, pitch_of(step.notes), bar * beats_per_bar_ + step.beat, step.beats);
    bars_ = std::max(bars_, bar + bars);
    return *this;
}

score_t& score_t::chords(const player_t& player, int bar, std::string_view chords,
                         std::string_view figure)
{
    int bars_per_chord = 0;
    const std::vector<step_t> steps = parse(figure, beats_per_bar_, bars_per_chord);
    std::istringstream words{std::string(chords)};
    for (std::string chord; words >> chord; bar += bars_per_chord) {
        const bool minor = chord.ends_with('m');
        const int root = pitch_of(chord.substr(0, chord.size() - minor));
        for (const step_t& step : steps)
            for (const char digit : step.notes)
                play(player, root + semitones_above_root(digit, minor),
                     bar * beats_per_bar_ + step.beat, step.beats);
    }
    bars_ = std::max(bars_, bar);
    return *this;
}

sound_t score_t::loop() const
{
    sound_t sound = folded(rendered(), frames());
    amplify(sound, gain_for_peak(sound, peak));
    return sound;
}

score_t::intro_and_loop_t score_t::after(const score_t& intro) const
{
    // The first time round follows the intro's echoes and every later time the loop's own. So the
    // cut comes a little way into the loop, where both have died away.
    const sound_t body = rendered();
    intro_and_loop_t parts{intro.rendered(), folded(body, frames())};
    const std::size_t join = intro.frames() * body.channels;
    const std::size_t overlap = std::max(parts.intro.samples.size() - join,
                                         body.samples.size() - parts.loop.samples.size());
    if (overlap > parts.loop.samples.size())
        throw std::runtime_error("the loop is shorter than its echoes");

    parts.intro.samples.resize(join + overlap);
    for (std::size_t at = 0; at < overlap; ++at)
        parts.intro.samples[join + at] += body.samples[at];
    std::ranges::rotate(parts.loop.samples, parts.loop.samples.begin() + overlap);

    const double gain = std::min(gain_for_peak(parts.intro, peak), gain_for_peak(parts.loop, peak));
    amplify(parts.intro, gain);
    amplify(parts.loop, gain);
    return parts;
}

void score_t::play(const player_t& player, int pitch, double beat, double beats)
{
    // A little weight on the first beat keeps it from sounding like a machine.
    const double accent = std::fmod(beat, beats_per_bar_) == 0.0 ? 1.0 : 0.85;
    add_note(
        dry_, player.instrument,
        {pitch, beat * beat_seconds_, beats * beat_seconds_, player.volume * accent, player.pan});
}

std::size_t score_t::frames() const
{
    return static_cast<std::size_t>(
        std::lround(bars_ * beats_per_bar_ * beat_seconds_ * dry_.rate));
}

sound_t score_t::rendered() const
{
    sound_t sound = dry_;
    sound.samples.resize(std::max(sound.frames(), frames()) * sound.channels);
    add_reverb(sound, room_wet, room_tail);
    return sound;
}

} // namespace sample
