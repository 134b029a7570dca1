// The JACK tests' MIDI on both sides of a host under test: messages as port events and back, the offline
// rendering of the same messages at the server's clock, and a wait for a condition.
#pragma once

#include "jack_test_clients.h"

#include "hosting/midi_sequence.h"
#include "lissor/offline_render.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kiv::live_test
{

kiv::host::MidiMessage at(int64_t frame, kiv::host::MidiKind kind, int channel, int data1, int data2 = 0);

std::vector<TimedMidi> asPortEvents(const std::vector<kiv::host::MidiMessage>& messages);
// The recorded events as messages at their frames.
std::vector<kiv::host::MidiMessage> asMessages(const std::vector<TimedMidi>& events);
std::vector<kiv::host::MidiMessage> withoutSeconds(std::vector<kiv::host::MidiMessage> messages);

// What the VST 3 module at `modulePath` renders for the same messages as a file, at the server's rate and
// period, at 120 BPM, `tailSeconds` past the last.
kiv::lissor::RenderResult renderedAtServerClock(const std::string& modulePath,
                                                const std::vector<kiv::host::MidiMessage>& messages,
                                                double rate, int32_t period, double tailSeconds);

// Polls every 5 ms until done() holds or the time passed; answers done().
bool waitFor(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(60));

} // namespace kiv::live_test
