// The floor baseline's buses and its one-event-per-input process.
#include "floor_processor.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace kiv::bench
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Adds 16-channel MIDI buses to the base's stereo audio, then answers each event and parameter
// point it can read with one output event. Input events go out first and parameter points after
// them, queue by queue, so the output isn't ordered by sample offset across the two. The audio
// copy comes last.
tresult PLUGIN_API FloorProcessor::initialize(FUnknown* context)
{
    const tresult result = PassThroughProcessor::initialize(context);
    if (result != kResultOk)
        return result;
    addEventInput(STR16("MIDI In"), 16);
    addEventOutput(STR16("MIDI Out"), 16);
    return kResultOk;
}

tresult PLUGIN_API FloorProcessor::process(ProcessData& data)
{
    IEventList* out = data.outputEvents;
    if (IEventList* in = data.inputEvents; in != nullptr && out != nullptr)
    {
        const int32 n = in->getEventCount();
        for (int32 i = 0; i < n; ++i)
        {
            Event e{};
            if (in->getEvent(i, e) == kResultOk)
                out->addEvent(e);
        }
    }
    if (IParameterChanges* changes = data.inputParameterChanges; changes != nullptr && out != nullptr)
    {
        const int32 q = changes->getParameterCount();
        for (int32 qi = 0; qi < q; ++qi)
        {
            IParamValueQueue* queue = changes->getParameterData(qi);
            if (queue == nullptr)
                continue;
            const ParamID id = queue->getParameterId();
            const int32 points = queue->getPointCount();
            for (int32 j = 0; j < points; ++j)
            {
                int32 offset = 0;
                ParamValue v = 0.0;
                if (queue->getPoint(j, offset, v) != kResultOk)
                    continue;
                // Zero-initialised, so the fields not set below, such as the bus index, stay 0.
                Event e{};
                e.sampleOffset = offset;
                e.type = Event::kLegacyMIDICCOutEvent;
                // Bits 4 to 10 of the id hold the controller and the low four the zero-based
                // channel: 0x4A1 gives controller 74, channel 1.
                e.midiCCOut.controlNumber = static_cast<uint8>((id >> 4) & 0x7F);
                e.midiCCOut.channel = static_cast<int8>(id & 0xF);
                // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 64, and 1.0
                // gives 127.5, cut to 127.
                e.midiCCOut.value = static_cast<int8>(v * 127.0 + 0.5);
                out->addEvent(e);
            }
        }
    }
    // Outside both null checks, so audio passes even without event lists.
    copyMainAudio(data);
    return kResultOk;
}

} // namespace kiv::bench
