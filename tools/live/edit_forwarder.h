// EditForwarder: the component handler of a live host, which sends the editor's edits to the processor.
#pragma once

#include "hosting/host_object.h"
#include "live/edit_queue.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace kiv::live
{

// performEdit goes into the queue, as a DAW's automation goes into the next block's parameter changes; the
// other calls are accepted and need nothing of a host without a project.
class EditForwarder : public host::HostOwned<Steinberg::Vst::IComponentHandler>
{
public:
    explicit EditForwarder(EditQueue& queue) : queue(queue) {}

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) override
    {
        return queue.push({id, valueNormalized}) ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }

private:
    EditQueue& queue;
};

} // namespace kiv::live
