// The friends' voices in battle: a wordless babble, sung by a small formant synthesiser. A line is
// a few syllables, each a consonant of noise or none and a vowel shaped by three formants, over a
// pitch that rises or falls with the line's mood. Babble has no language, so both are served.

#include "kit/generator.h"
#include "kit/synth.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

using namespace sample;

namespace {

struct formants_t {
    double f1, f2, f3;
};

formants_t vowel(char v)
{
    switch (v) {
    case 'a': return {800, 1250, 2600};
    case 'i': return {320, 2300, 3000};
    case 'u': return {380, 950, 2400};
    case 'e': return {520, 1900, 2600};
    default: return {520, 880, 2500}; // 'o'
    }
}

/// The strength of a harmonic at `hz` through a formant at `centre`, `width` wide.
double resonance(double hz, double centre, double width)
{
    const double d = (hz - centre) / width;
    return 1.0 / (1.0 + d * d);
}

struct speaker_t {
    double pitch;   ///< The voice's resting pitch, in Hz.
    double formant; ///< How far a small speaker's formants lie above a grown-up's.
    double breath;  ///< How much breath is in the vowels.
};

constexpr speaker_t maren{300.0, 1.18, 0.05};
constexpr speaker_t tobin{235.0, 1.10, 0.08};

/// One syllable: its consonant ('-' for none), vowel, length in seconds, and its pitch at the
/// start and the end, as factors of the speaker's own.
struct syllable_t {
    char consonant;
    char vowel;
    double length;
    double from, to;
};

/// A noise burst that leads into the vowel: hisses are long and bright, stops short.
double consonant_length(char c)
{
    switch (c) {
    case 's': return 0.07;
    case 'h': return 0.05;
    case '-': return 0.0;
    default: return 0.025;
    }
}

double consonant_brightness(char c)
{
    switch (c) {
    case 's': return 0.95;
    case 'h': return 0.5;
    case 'p': return 0.35;
    default: return 0.7;
    }
}

void add_syllable(sound_t& sound, const speaker_t& speaker, const syllable_t& s, double start)
{
    const double lead = consonant_length(s.consonant);
    if (lead > 0.0) {
        noise_t noise;
        const double brightness = consonant_brightness(s.consonant);
        sound.add(start, lead, [&](double t) {
            return 0.25 * noise.next(brightness) * std::sin(std::numbers::pi * t / lead);
        });
    }
    const formants_t f = vowel(s.vowel);
    const double scale = speaker.formant;
    const double length = s.length;
    constexpr int harmonics = 24;
    std::array<double, harmonics> phase{};
    noise_t breath;
    double last_t = 0.0;
    sound.add(start + lead * 0.8, length, [&](double t) {
        const double dt = t - last_t;
        last_t = t;
        const double x = t / length;
        // A little vibrato, and the glide from the first pitch to the last.
        const double hz = speaker.pitch * (s.from + (s.to - s.from) * x) *
                          (1.0 + 0.012 * std::sin(2.0 * std::numbers::pi * 5.5 * t));
        double sum = 0.0;
        for (int k = 1; k <= harmonics; ++k) {
            const double h = hz * k;
            if (h > 5000.0)
                break;
            phase[k - 1] += h * dt;
            const double shape = resonance(h, f.f1 * scale, 110.0) +
                                 0.7 * resonance(h, f.f2 * scale, 160.0) +
                                 0.35 * resonance(h, f.f3 * scale, 240.0);
            sum += sine(phase[k - 1]) * shape / std::sqrt(k);
        }
        const double envelope = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.05);
        return envelope * (0.3 * sum + speaker.breath * breath.next(0.6));
    });
}

/// "ya.tta!" style: the syllables of a line in turn, `gap` seconds apart.
sound_t line(const speaker_t& speaker, const std::vector<syllable_t>& syllables, double gap = 0.02)
{
    sound_t sound;
    double start = 0.0;
    for (const syllable_t& s : syllables) {
        add_syllable(sound, speaker, s, start);
        start += consonant_length(s.consonant) * 0.8 + s.length + gap;
    }
    add_reverb(sound, 0.08, 0.15);
    return sound;
}

void write(output_t& out, const std::string& name, const sound_t& sound)
{
    sound_t loud = sound;
    amplify(loud, gain_for_peak(loud, 0.7));
    out.write("voice/" + name + ".ogg", encode_ogg(loud));
}

/// The lines of one friend; `p` is the file prefix, and every line has a second take.
void speak_lines(output_t& out, const std::string& p, const speaker_t& v, double lift)
{
    // Arriving on a floor: a bright "let's go".
    write(out, p + "_arr1",
          line(v, {{'y', 'o', 0.12, 1.0, 1.1},
                   {'-', 'o', 0.1, 1.1, 1.2},
                   {'s', 'i', 0.16, 1.25 * lift, 1.35 * lift}}));
    write(out, p + "_arr2", line(v, {{'h', 'a', 0.1, 1.0, 1.05}, {'y', 'a', 0.18, 1.2, 1.3}}));
    // A foe sent home.
    write(out, p + "_won1",
          line(v, {{'y', 'a', 0.09, 1.1, 1.2}, {'t', 'a', 0.18, 1.3, 1.4 * lift}}));
    write(out, p + "_won2", line(v, {{'h', 'e', 0.08, 1.2, 1.2}, {'h', 'e', 0.12, 1.25, 1.1}}));
    // A blow that missed.
    write(out, p + "_miss1", line(v, {{'-', 'a', 0.1, 1.0, 0.95}, {'r', 'e', 0.18, 1.0, 1.3}}));
    write(out, p + "_miss2", line(v, {{'-', 'u', 0.2, 0.95, 0.85}}));
    // The shout of a skill.
    write(out, p + "_cry1", line(v, {{'h', 'a', 0.14, 1.25 * lift, 1.1}}));
    write(out, p + "_cry2", line(v, {{'t', 'e', 0.06, 1.2, 1.25}, {'-', 'i', 0.14, 1.3, 1.15}}));
    // Hurt.
    write(out, p + "_hurt1", line(v, {{'-', 'a', 0.1, 1.3, 1.0}}));
    write(out, p + "_hurt2", line(v, {{'-', 'u', 0.12, 1.2, 0.9}}));
    // Worn out.
    write(out, p + "_down1",
          line(v, {{'-', 'a', 0.14, 1.1, 1.0}, {'-', 'a', 0.34, 1.0, 0.75}}, 0.05));
    // Hungry, and then starving.
    write(
        out, p + "_hungry1",
        line(v,
             {{'-', 'o', 0.1, 1.0, 1.0}, {'n', 'a', 0.1, 1.0, 0.95}, {'k', 'a', 0.22, 0.95, 0.8}}));
    write(out, p + "_starve1",
          line(v, {{'m', 'o', 0.12, 0.95, 0.9}, {'-', 'u', 0.36, 0.9, 0.7}}, 0.04));
}

} // namespace

SAMPLE_GENERATOR(battle_voices)
{
    speak_lines(out, "ma", maren, 1.05);
    speak_lines(out, "to", tobin, 1.0);
}
