// How a host hands MIDI messages to a plug-in's block and reads its output events back as messages.
#pragma once

#include "hosting/midi_mapping_table.h"
#include "hosting/midi_sequence.h"
#include "hosting/process_block.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <cstdint>
#include <optional>

namespace kiv::lissor
{

// Adds one message at a sample offset of the block: controllers, channel pressure and pitch bend as changes
// of the parameter the mapping names, notes and poly pressure as events. False when a host cannot hand it
// over (no mapping, program changes, a full list). Allocates nothing.
bool deliverMessage(const MidiMessage& m, Steinberg::int32 offset, const MidiMappingTable& mapping,
                    host::ProcessBlock& block);

// The message an output event stands for, at a sample position; none for events MIDI has no message for.
std::optional<MidiMessage> receivedMessage(const Steinberg::Vst::Event& e, int64_t sample, double sampleRate);

} // namespace kiv::lissor
