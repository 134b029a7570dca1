// MidiIntake: the mapping's table of targets, one per distinct parameter.
#include "hosting/midi_intake.h"

#include <map>

namespace kiv::host
{

MidiIntake::MidiIntake(const MidiMappingTable& mapping, ProcessBlock& block)
    : changes(block.inputParameterChanges()), events(block.inputEvents())
{
    slots.fill(kUnmapped);
    std::map<Steinberg::Vst::ParamID, uint16_t> known; // two sources may name one parameter
    for (int channel = 0; channel < 16; ++channel)
        for (int source = 0; source < MidiMappingTable::kSources; ++source)
        {
            const auto id = mapping.find(channel, source);
            if (!id)
                continue;
            auto [at, added] = known.try_emplace(*id, static_cast<uint16_t>(targets.size()));
            if (added)
                targets.push_back({*id, 0, nullptr});
            slots[static_cast<size_t>(channel * MidiMappingTable::kSources + source)] = at->second;
        }
}

} // namespace kiv::host
