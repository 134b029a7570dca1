// MidiMappingTable: the controller's MIDI mapping, asked for every channel and source.
#include "hosting/midi_mapping_table.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

namespace kiv::host
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Copies the controller's answers for event bus 0 into ids, so that find later reads a plain array
// and makes no call to the controller.
MidiMappingTable::MidiMappingTable(IEditController* controller)
{
    FUnknownPtr<IMidiMapping> mapping(controller);
    // Without the interface no entry is filled, and find returns nullopt throughout.
    if (!mapping)
        return;
    for (int channel = 0; channel < 16; ++channel)
        for (int source = 0; source < kSources; ++source)
        {
            ParamID id = 0;
            // Only kResultOk stores an id, so a parameter numbered 0 stays distinct from no
            // mapping.
            if (mapping->getMidiControllerAssignment(0, static_cast<int16>(channel),
                                                     static_cast<CtrlNumber>(source), id) == kResultOk)
                ids[static_cast<size_t>(channel)][static_cast<size_t>(source)] = id;
        }
}

} // namespace kiv::host
