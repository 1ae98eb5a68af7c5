#include "kit/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace sample {
namespace {

double bell_wave(double hz, double t)
{
    return sine(hz * t) * struck(t, 0.003, 0.7) +
           0.25 * sine(2.0 * hz * t) * struck(t, 0.003, 0.3) +
           0.1 * sine(4.02 * hz * t) * struck(t, 0.002, 0.08);
}

double harp_wave(double hz, double t)
{
    double sum = 0.0;
    for (int partial = 1; partial <= 4; ++partial)
        sum += sine(partial * hz * t) * struck(t, 0.004, 0.6 / partial) / std::pow(partial, 1.5);
    return sum;
}

double marimba_wave(double hz, double t)
{
    return sine(hz * t) * struck(t, 0.002, 0.2) +
           0.25 * sine(4.0 * hz * t) * struck(t, 0.001, 0.03);
}

double flute_wave(double hz, double t)
{
    constexpr double vibrato_hz = 5.0;
    const double vibrato = 0.00012 * std::min(t / 0.5, 1.0) * sine(vibrato_hz * t);
    const double phase = hz * (t + vibrato);
    return (sine(phase) + 0.2 * sine(2.0 * phase) + 0.06 * sine(3.0 * phase)) *
           struck(t, 0.06, 4.0);
}

double strings_wave(double hz, double t)
{
    const auto player = [t](double pitch) { return sine(pitch * t) + 0.3 * sine(2.0 * pitch * t); };
    return (0.7 * player(hz * 0.999) + 0.3 * player(hz * 1.003)) * std::min(t / 0.4, 1.0);
}

double bass_wave(double hz, double t)
{
    return (sine(hz * t) + 0.35 * sine(2.0 * hz * t)) * struck(t, 0.01, 0.8);
}

double drum_wave(double hz, double t)
{
    constexpr double slackening = 0.03;
    return sine(hz * (t + 1.5 * slackening * (1.0 - std::exp(-t / slackening)))) *
           struck(t, 0.002, 0.09);
}

/// A wall that keeps throwing the sound back, each time duller and softer.
class echo_t {
public:
    echo_t(double delay, double tail, int rate)
        : line_(static_cast<std::size_t>(delay * rate)), feedback_(std::pow(0.001, delay / tail))
    {
    }

    double next(double input)
    {
        const double output = line_[at_];
        damped_ += 0.6 * (output - damped_);
        line_[at_] = input + damped_ * feedback_;
        at_ = (at_ + 1) % line_.size();
        return output;
    }

private:
    std::vector<double> line_;
    double feedback_;
    double damped_ = 0.0;
    std::size_t at_ = 0;
};

} // namespace

const instrument_t bell{bell_wave, 0.9};
const instrument_t harp{harp_wave, 0.6};
const instrument_t marimba{marimba_wave, 0.15};
const instrument_t flute{flute_wave, 0.1};
const instrument_t strings{strings_wave, 0.5};
const instrument_t bass{bass_wave, 0.1};
const instrument_t drum{drum_wave, 0.2};

int pitch_of(std::string_view note)
{
    constexpr std::string_view scale = "C D EF G A B";
    const std::string_view accidental = note.size() == 3 ? note.substr(1, 1) : "";
    const bool shaped = note.size() == 2 || accidental == "#" || accidental == "b";
    if (!shaped || note[0] < 'A' || note[0] > 'G' || note.back() < '0' || note.back() > '9')
        throw std::runtime_error("not a note: " + std::string(note));
    const int step =
        static_cast<int>(scale.find(note[0])) + (accidental == "#") - (accidental == "b");
    return 12 * (note.back() - '0' + 1) + step;
}

double frequency_of(int pitch)
{
    return 440.0 * std::exp2((pitch - 69) / 12.0);
}

double sine(double phase)
{
    return std::sin(2.0 * std::numbers::pi * phase);
}

double struck(double t, double attack, double decay)
{
    return std::min(t / attack, 1.0) * std::exp(-t / decay);
}

double noise_t::next(double brightness)
{
    state_ = state_ * 1664525u + 1013904223u;
    level_ += brightness * (state_ / 2147483648.0 - 1.0 - level_);
    return level_;
}

void add_note(sound_t& sound, const instrument_t& instrument, const note_t& note)
{
    const auto first = static_cast<std::size_t>(std::lround(note.start * sound.rate));
    const auto count = static_cast<std::size_t>((note.length + instrument.release) * sound.rate);
    sound.samples.resize(std::max(sound.frames(), first + count) * sound.channels);

    const double hz = frequency_of(note.pitch);
    const double pan = sound.channels == 2 ? note.pan : 0.0;
    const double gains[] = {note.volume * std::sqrt(1.0 - pan), note.volume * std::sqrt(1.0 + pan)};
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sound.rate;
        const double fade = std::min(1.0, 1.0 - (t - note.length) / instrument.release);
        const double value = instrument.wave(hz, t) * fade * fade;
        for (int channel = 0; channel < sound.channels; ++channel)
            sound.samples[(first + i) * sound.channels + channel] +=
                static_cast<float>(value * gains[channel]);
    }
}

void add_reverb(sound_t& sound, double wet, double tail)
{
    sound.samples.resize((sound.frames() + static_cast<std::size_t>(tail * sound.rate)) *
                         sound.channels);
    for (int channel = 0; channel < sound.channels; ++channel) {
        // The delays share no factor, and each ear has its own, so no pitch rings out.
        std::vector<echo_t> walls;
        for (const double delay : {0.0297, 0.0371, 0.0411, 0.0437, 0.0533, 0.0619})
            walls.emplace_back(delay + 0.0023 * channel, tail, sound.rate);

        for (std::size_t at = channel; at < sound.samples.size(); at += sound.channels) {
            double echoes = 0.0;
            for (echo_t& wall : walls)
                echoes += wall.next(sound.samples[at]);
            sound.samples[at] +=
                static_cast<float>(wet * echoes / static_cast<double>(walls.size()));
        }
    }
}

double gain_for_peak(const sound_t& sound, double peak)
{
    float loudest = 0.0f;
    for (const float value : sound.samples)
        loudest = std::max(loudest, std::abs(value));
    return loudest > 0.0f ? peak / loudest : 1.0;
}

void amplify(sound_t& sound, double gain)
{
    for (float& value : sound.samples)
        value = static_cast<float>(value * gain);
}

} // namespace sample
