// The voices of Granny Orla's puppet show and of Tobin's picture of the yard: a babble of our
// own, sung by a small formant voice. Nobody says real words, but each language has its own
// sound: English runs in stressed syllables that close on a consonant, Japanese in even open
// beats with a falling accent. Each line is written twice, NAME.ogg and NAME_ja.ogg, and the
// scene picks the player's.

#include "kit/generator.h"
#include "kit/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace sample;

namespace {

constexpr double pi = 3.14159265358979323846;

struct vowel_t {
    std::array<double, 3> formants; ///< In Hz, for a grown voice.
};
constexpr std::array<vowel_t, 5> vowels{{
    {{800, 1200, 2500}}, // a
    {{300, 2300, 3000}}, // i
    {{350, 800, 2400}},  // u
    {{450, 2000, 2600}}, // e
    {{450, 800, 2600}},  // o
}};

enum class consonant : int { none, hiss, stop, hum };

/// Who speaks: the pitch of the voice, how far its formants lie above a grown man's, and a
/// little wobble for an old voice.
struct speaker_t {
    double pitch;
    double size;
    double wobble;
};
constexpr speaker_t orla{205, 1.12, 0.035};
constexpr speaker_t maren{290, 1.25, 0.0};
constexpr speaker_t tobin{255, 1.2, 0.0};
constexpr speaker_t man{125, 1.0, 0.01};
constexpr speaker_t woman{215, 1.15, 0.01};

struct syllable_t {
    consonant onset = consonant::none;
    int vowel = 0;
    double length = 0.14;  ///< The vowel's seconds.
    double rise = 1.0;     ///< Its pitch against the speaker's.
    consonant coda = consonant::none;
};

/// The same draws in every run.
class draws_t {
public:
    explicit draws_t(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    double unit() { return (next() & 0xFFFF) / 65535.0; }

private:
    std::uint32_t state_;
};

/// How loud a harmonic at `hz` comes through the vowel's mouth.
double mouth(const vowel_t& vowel, double size, double hz)
{
    double gain = 0.0;
    for (std::size_t i = 0; i < vowel.formants.size(); ++i) {
        const double centre = vowel.formants[i] * size;
        const double width = 90.0 + 40.0 * static_cast<double>(i);
        const double distance = (hz - centre) / width;
        gain += std::exp(-distance * distance) / static_cast<double>(i + 1);
    }
    return gain;
}

/// The voiced part of a syllable, gliding in pitch from `from` to `to` times the speaker's.
void add_vowel(sound_t& sound, const speaker_t& who, const vowel_t& vowel, double start,
               double length, double from, double to)
{
    double phase = 0.0;
    const double step = 1.0 / sound.rate;
    sound.add(start, length, [&](double t) {
        const double along = t / length;
        const double wobble = 1.0 + who.wobble * std::sin(2 * pi * 5.5 * t);
        const double hz = who.pitch * (from + (to - from) * along) * wobble;
        phase += hz * step;
        double value = 0.0;
        for (int k = 1; k * hz < 4200.0; ++k)
            value += mouth(vowel, who.size, k * hz) / std::sqrt(k) * sine(phase * k);
        const double envelope = std::min({1.0, t / 0.02, (length - t) / 0.04});
        return 0.3 * value * std::max(0.0, envelope);
    });
}

void add_consonant(sound_t& sound, consonant kind, double start, draws_t& draws, double pitch)
{
    noise_t noise;
    for (int skip = draws.below(50); skip > 0; --skip)
        noise.next();
    switch (kind) {
    case consonant::hiss:
        sound.add(start, 0.07, [&](double t) {
            return 0.22 * noise.next(0.95) * std::sin(pi * t / 0.07);
        });
        break;
    case consonant::stop:
        sound.add(start + 0.02, 0.025, [&](double t) {
            return 0.35 * noise.next(0.6) * std::exp(-t / 0.008);
        });
        break;
    case consonant::hum:
        sound.add(start, 0.06, [&](double t) {
            return 0.2 * sine(pitch * t) * std::sin(pi * t / 0.06);
        });
        break;
    case consonant::none:
        break;
    }
}

/// Lengths of the parts of a syllable, in seconds.
double onset_length(consonant kind)
{
    return kind == consonant::none ? 0.0 : kind == consonant::stop ? 0.05 : 0.06;
}

sound_t speak(const speaker_t& who, const std::vector<syllable_t>& syllables, std::uint32_t seed)
{
    sound_t sound;
    sound.rate = 22050;
    draws_t draws(seed);
    double at = 0.05;
    double pitch = 1.0;
    for (const syllable_t& syllable : syllables) {
        add_consonant(sound, syllable.onset, at, draws, who.pitch);
        at += onset_length(syllable.onset);
        const double next = syllable.rise;
        add_vowel(sound, who, vowels[static_cast<std::size_t>(syllable.vowel)], at,
                  syllable.length, pitch, next);
        pitch = next;
        at += syllable.length;
        if (syllable.coda != consonant::none) {
            add_consonant(sound, syllable.coda, at, draws, who.pitch);
            at += onset_length(syllable.coda);
        }
    }
    sound.add(at, 0.15, [](double) { return 0.0; });
    add_reverb(sound, 0.15, 0.2);
    return sound;
}

consonant any_consonant(draws_t& draws)
{
    return static_cast<consonant>(1 + draws.below(3));
}

/// English: stressed and unstressed syllables by turns, some closed, the pitch falling at the end
/// (rising at the end of a question).
std::vector<syllable_t> english(int count, bool question, std::uint32_t seed)
{
    draws_t draws(seed);
    std::vector<syllable_t> out;
    for (int i = 0; i < count; ++i) {
        const bool stressed = i % 2 == 0;
        const bool last = i == count - 1;
        syllable_t syllable;
        syllable.onset = draws.below(4) == 0 ? consonant::none : any_consonant(draws);
        syllable.vowel = draws.below(5);
        syllable.length = stressed ? 0.17 + 0.05 * draws.unit() : 0.09 + 0.03 * draws.unit();
        syllable.rise = stressed ? 1.12 : 0.96;
        if (last)
            syllable.rise = question ? 1.3 : 0.8;
        syllable.coda = draws.below(2) == 0 ? any_consonant(draws) : consonant::none;
        if (i % 4 == 3 && !last)
            syllable.length += 0.12; // a breath between words
        out.push_back(syllable);
    }
    return out;
}

/// Japanese: open beats of one length, high until the accent, then lower.
std::vector<syllable_t> japanese(int count, bool question, std::uint32_t seed)
{
    draws_t draws(seed);
    std::vector<syllable_t> out;
    const int accent = 1 + draws.below(std::max(1, count - 1));
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        syllable_t syllable;
        syllable.onset = draws.below(5) == 0 ? consonant::none : any_consonant(draws);
        syllable.vowel = draws.below(5);
        syllable.length = 0.1;
        syllable.rise = i == 0 ? 0.95 : i <= accent ? 1.1 : 0.9;
        if (last)
            syllable.rise = question ? 1.25 : 0.82;
        out.push_back(syllable);
    }
    return out;
}

struct line_t {
    const char* name;
    const speaker_t* who;
    int syllables;
    bool question = false;
    double peak = 0.5;
};

// Every voiced line of the show, with its length in syllables; the audience's murmurs are short
// and soft.
const line_t lines[] = {
    {"Or10001", &orla, 14},
    {"Or10002", &orla, 12},
    {"Or10003", &orla, 10, true},
    {"Or10004", &orla, 16},
    {"Or10005", &orla, 12},
    {"Or10006", &orla, 14},
    {"Ma10001", &maren, 8, true},
    {"Ma10002", &maren, 10},
    {"To10001", &tobin, 9},
    {"To10002", &tobin, 11},
    {"Vm10001", &man, 4, false, 0.25},
    {"Vm10002", &man, 5, true, 0.25},
    {"Vf10001", &woman, 4, false, 0.25},
    {"Vf10002", &woman, 6, false, 0.25},
    // Tobin's picture of the yard.
    {"To10003", &tobin, 10},
    {"To10004", &tobin, 8, true},
    {"To10005", &tobin, 12},
    {"Ma10003", &maren, 9},
    {"Ma10004", &maren, 10, true},
    {"Or10007", &orla, 12},
    {"Or10008", &orla, 14},
};

void write(output_t& out, const std::string& name, sound_t sound, double peak)
{
    amplify(sound, gain_for_peak(sound, peak));
    out.write("voice/" + name + ".ogg", encode_ogg(sound));
}

} // namespace

SAMPLE_GENERATOR(show_voices)
{
    std::uint32_t seed = 1;
    for (const line_t& line : lines) {
        write(out, line.name, speak(*line.who, english(line.syllables, line.question, seed), seed),
              line.peak);
        const int beats = line.syllables * 3 / 2;
        write(out, std::string(line.name) + "_ja",
              speak(*line.who, japanese(beats, line.question, seed + 100), seed + 100), line.peak);
        ++seed;
    }
}
