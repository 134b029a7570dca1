// MidiMappingTable: the parameter a controller's IMidiMapping names for every channel and MIDI source.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <array>
#include <optional>

namespace kiv::host
{

// Asked once when the plug-in loads, as hosts do, so that delivering a message later only looks it up.
class MidiMappingTable
{
public:
    static constexpr int kSources = 130; // controllers 0..127, channel pressure, pitch bend

    explicit MidiMappingTable(Steinberg::Vst::IEditController* controller);

    std::optional<Steinberg::Vst::ParamID> find(int channel, int source) const
    {
        if (channel < 0 || channel > 15 || source < 0 || source >= kSources)
            return std::nullopt;
        return ids[static_cast<size_t>(channel)][static_cast<size_t>(source)];
    }

private:
    std::array<std::array<std::optional<Steinberg::Vst::ParamID>, kSources>, 16> ids{};
};

} // namespace kiv::host
