// The tests that the battle and the camp put to a binding each frame.
//
// A key that two commands share fires the one tested with `tap` only on its release, and only
// when the other command did not use it while it was held: the tap arms the shared record when the
// key goes down, and a press or hold test that comes out false while the key is held marks the
// record consumed. A key that is not shared fires on its press.

#include "data/keys/key_config.h"

#include "core/input/input_mapping.h"
#include "device/input/input_snapshot.h"

namespace pellmar::data::KEYCFG {

namespace {

using overlap_t = overlapable_t::overlap_t;

/// How a code reads on a device. A keyboard code counts with the other key of its modifier pair.
struct code_reader_t {
    const InputSnapshot& in;
    int device;

    template <class Test>
    bool test(std::int16_t code, Test key_test, Test pad_test) const
    {
        if (device == key_device::keyboard) {
            if (code <= 0 || code > 0xFF)
                return false;
            const auto key = static_cast<std::uint8_t>(code);
            const std::uint8_t twin = mirror_modifier_vk(key);
            return (in.*key_test)(key) || (twin != 0 && (in.*key_test)(twin));
        }
        // Pad codes are the button plus one; 0 and the negative bytes are no button.
        return device == key_device::pad && code > 0 && (in.*pad_test)(code - 1);
    }

    bool down(std::int16_t code) const
    {
        return test(code, &InputSnapshot::keyDown, &InputSnapshot::padDown);
    }
    bool pressed(std::int16_t code) const
    {
        return test(code, &InputSnapshot::keyPressed, &InputSnapshot::padPressed);
    }
    bool released(std::int16_t code) const
    {
        return test(code, &InputSnapshot::keyReleased, &InputSnapshot::padReleased);
    }
};

bool allowed_on(key_enable_t enable, int device)
{
    return device == key_device::keyboard ? enable.keyboard : enable.pad;
}

} // namespace

key_tap_t overlapable_t::device_tap(int device, bool allowed, const InputSnapshot& in) const
{
    if (!allowed)
        return {};
    const code_reader_t reader{in, device};
    const overlaps_t& records = device == key_device::pad ? pad_overlaps : key_overlaps;
    if (records.empty())
        return {reader.pressed(device_code(device)), false};
    const overlap_t& first = *records.front();
    if (first.state == overlap_t::armed && !reader.down(first.code) && reader.released(first.code))
        return {true, true};
    return {false, true};
}

key_tap_t overlapable_t::tap(key_enable_t enable, bool force, const InputSnapshot& in)
{
    key_tap_t result{force, false};
    if (const key_tap_t keyboard = device_tap(key_device::keyboard, enable.keyboard, in);
        keyboard.fired)
        result = keyboard;
    if (enable.pad) {
        const code_reader_t reader{in, key_device::pad};
        if (pad_overlaps.empty()) {
            if (reader.pressed(pad()))
                result.fired = true;
        } else if (const overlap_t& first = *pad_overlaps.front();
                   first.state == overlap_t::armed && !reader.down(first.code) &&
                   reader.released(first.code)) {
            result = {true, true};
        }
    }
    if (result.fired) {
        set_overlap_state(key_device::both, overlap_t::idle);
        return result;
    }
    track(key_device::keyboard, enable.keyboard, in);
    track(key_device::pad, enable.pad, in);
    return result;
}

void overlapable_t::track(int device, bool allowed, const InputSnapshot& in)
{
    const code_reader_t reader{in, device};
    for (const auto& record : overlaps(device)) {
        if (!allowed || record->code == 0 || !reader.down(record->code))
            record->state = overlap_t::idle;
        else if (record->state == overlap_t::idle)
            record->state = overlap_t::armed;
    }
}

void overlapable_t::track_overlaps(int device, bool allowed, bool reset, const InputSnapshot& in)
{
    if (reset)
        set_overlap_state(device, overlap_t::idle);
    else
        track(device, allowed, in);
}

void overlapable_t::set_overlap_state(int device, std::uint16_t value)
{
    for (const int each : {key_device::keyboard, key_device::pad})
        if (device == key_device::both || device == each)
            for (const auto& record : overlaps(each))
                record->state = value;
}

void overlapable_t::consume_held(int device, bool fired, const InputSnapshot& in)
{
    if (fired)
        return;
    const code_reader_t reader{in, device};
    for (const auto& record : overlaps(device))
        if (record->state != overlap_t::consumed && reader.down(record->code))
            record->state = overlap_t::consumed;
}

bool overlapable_t::pressed_any(key_enable_t enable, const InputSnapshot& in)
{
    if ((enable.keyboard && code_reader_t{in, key_device::keyboard}.pressed(key())) ||
        (enable.pad && code_reader_t{in, key_device::pad}.pressed(pad())))
        return true;
    consume_held(key_device::keyboard, false, in);
    consume_held(key_device::pad, false, in);
    return false;
}

bool overlapable_t::held(int device, key_enable_t enable, bool force, const InputSnapshot& in)
{
    if (device == key_device::both)
        return held_any(enable, force, in);
    if (force ||
        (allowed_on(enable, device) && code_reader_t{in, device}.down(device_code(device))))
        return true;
    consume_held(device, false, in);
    return false;
}

bool overlapable_t::held_any(key_enable_t enable, bool force, const InputSnapshot& in)
{
    if (force || (enable.keyboard && code_reader_t{in, key_device::keyboard}.down(key())) ||
        (enable.pad && code_reader_t{in, key_device::pad}.down(pad())))
        return true;
    consume_held(key_device::keyboard, false, in);
    consume_held(key_device::pad, false, in);
    return false;
}

void overlapable_t::mark_held_consumed(int device, key_enable_t enable, const InputSnapshot& in)
{
    const bool allowed = allowed_on(enable, device);
    const code_reader_t reader{in, device};
    for (const auto& record : overlaps(device))
        if (record->state != overlap_t::consumed)
            record->state =
                allowed && reader.down(record->code) ? overlap_t::consumed : overlap_t::idle;
}

void overlapable_t::mark_held_consumed(key_enable_t enable, const InputSnapshot& in)
{
    mark_held_consumed(key_device::keyboard, enable, in);
    mark_held_consumed(key_device::pad, enable, in);
}

} // namespace pellmar::data::KEYCFG
