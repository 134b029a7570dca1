// A component handler that records what the controller asks of the host.
#include "hosting/component_handler.h"

#include <algorithm>

namespace kiv::host
{

using Steinberg::tresult;
using Steinberg::Vst::ParamID;

int RecordingComponentHandler::count(HandlerCallKind kind) const
{
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(),
                                          [kind](const HandlerCall& c) { return c.kind == kind; }));
}

std::vector<HandlerCall> RecordingComponentHandler::callsOf(HandlerCallKind kind) const
{
    std::vector<HandlerCall> result;
    std::copy_if(recorded.begin(), recorded.end(), std::back_inserter(result),
                 [kind](const HandlerCall& c) { return c.kind == kind; });
    return result;
}

tresult RecordingComponentHandler::record(HandlerCall call)
{
    try
    {
        recorded.push_back(call);
    }
    catch (...)
    {
        return Steinberg::kOutOfMemory;
    }
    return answer;
}

tresult PLUGIN_API RecordingComponentHandler::beginEdit(ParamID id)
{
    return record({HandlerCallKind::BeginEdit, id, 0, 0});
}

tresult PLUGIN_API RecordingComponentHandler::performEdit(ParamID id,
                                                          Steinberg::Vst::ParamValue valueNormalized)
{
    return record({HandlerCallKind::PerformEdit, id, valueNormalized, 0});
}

tresult PLUGIN_API RecordingComponentHandler::endEdit(ParamID id)
{
    return record({HandlerCallKind::EndEdit, id, 0, 0});
}

tresult PLUGIN_API RecordingComponentHandler::restartComponent(Steinberg::int32 flags)
{
    const tresult result = record({HandlerCallKind::RestartComponent, 0, 0, flags});
    if (onRestart)
    {
        try
        {
            onRestart(flags);
        }
        catch (...)
        {
            return Steinberg::kInternalError;
        }
    }
    return result;
}

tresult PLUGIN_API RecordingComponentHandler::setDirty(Steinberg::TBool state)
{
    return record({HandlerCallKind::SetDirty, 0, 0, state ? 1 : 0});
}

tresult PLUGIN_API RecordingComponentHandler::requestOpenEditor(Steinberg::FIDString name)
{
    try
    {
        editorNames.emplace_back(name != nullptr ? name : "");
    }
    catch (...)
    {
        return Steinberg::kOutOfMemory;
    }
    return record({HandlerCallKind::RequestOpenEditor, 0, 0, 0});
}

tresult PLUGIN_API RecordingComponentHandler::startGroupEdit()
{
    return record({HandlerCallKind::StartGroupEdit, 0, 0, 0});
}

tresult PLUGIN_API RecordingComponentHandler::finishGroupEdit()
{
    return record({HandlerCallKind::FinishGroupEdit, 0, 0, 0});
}

} // namespace kiv::host
