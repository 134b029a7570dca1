// The demo's input performance, built from a few fader gestures.
#include "demo_midi/demo_sequence.h"

#include <cmath>

namespace kiv::lissor
{

namespace
{

constexpr double kPi = 3.14159265358979323846;

void cc(host::MidiSequence& s, double t, int channel, int number, int value)
{
    s.messages.push_back({t, -1, host::MidiKind::ControlChange, channel, number, value});
}

// A fader moved from one value to another over a time, sending a message whenever the value changes
// at most every `interval` seconds, along an eased curve as a hand moves.
void faderMove(host::MidiSequence& s, double start, double duration, int from, int to, double interval)
{
    int last = -1;
    for (double t = 0; t <= duration + 1e-9; t += interval)
    {
        const double x = 0.5 - 0.5 * std::cos(kPi * std::min(1.0, t / duration));
        const int value = static_cast<int>(std::lround(from + (to - from) * x));
        if (value != last)
            cc(s, start + t, 0, 11, value);
        last = value;
    }
}

} // namespace

host::MidiSequence demoSequence()
{
    host::MidiSequence s;
    s.tempi.push_back({0.0, 0.0, 120.0});
    s.durationSeconds = 40.0;

    // Channel 1, CC 11.
    cc(s, 0.5, 0, 11, 100);                 // first value after a quiet start: a slow ramp over 4 quarters
    faderMove(s, 4.0, 1.5, 100, 70, 0.05);  // a slow fader move while still moving: followed at once
    faderMove(s, 7.0, 0.4, 70, 120, 0.02);  // a fast move up
    cc(s, 8.0, 0, 11, 30);                  // a large jump while moving: a glide of one value per millisecond
    cc(s, 9.0, 0, 11, 45);                  // a small jump while moving: taken at once
    cc(s, 22.0, 0, 11, 110);                // after a quiet spell: a slow ramp again
    cc(s, 23.0, 0, 11, 90);                 // a new value during that ramp, close to it: taken at once
    cc(s, 30.0, 0, 11, 93);                 // a small move after a quiet spell: three slow steps
    faderMove(s, 33.0, 2.0, 93, 20, 0.025); // a long fast sweep down
    cc(s, 36.0, 0, 11, 127);                // a jump to the top while moving: a glide

    // Channel 2, CC 11: sent on immediately, and the smoother takes its value.
    cc(s, 15.0, 1, 11, 64);

    // Channel 3: a modulation wheel and CC 11, both passed through.
    for (double t = 2.0; t <= 12.0 + 1e-9; t += 0.1)
        cc(s, t, 2, 1, static_cast<int>(std::lround(64 + 50 * std::sin(2 * kPi * (t - 2.0) / 5.0))));
    cc(s, 10.0, 2, 11, 100);

    // Channel 1: a little pitch bend.
    for (double t = 12.0; t <= 13.0 + 1e-9; t += 0.05)
        s.messages.push_back({t, -1, host::MidiKind::PitchBend, 0,
                              static_cast<int>(std::lround(8192 + 2000 * std::sin(2 * kPi * (t - 12.0)))),
                              0});
    s.messages.push_back({13.05, -1, host::MidiKind::PitchBend, 0, 8192, 0});

    // Channel 1: an arpeggio on every beat.
    const int pitches[] = {60, 64, 67, 72, 67, 64};
    int k = 0;
    for (double t = 0.0; t < 38.0; t += 0.5, ++k)
    {
        const int pitch = pitches[k % 6];
        s.messages.push_back({t, -1, host::MidiKind::NoteOn, 0, pitch, 90});
        s.messages.push_back({t + 0.4, -1, host::MidiKind::NoteOff, 0, pitch, 0});
    }
    s.sort();
    return s;
}

} // namespace kiv::lissor
