// A component handler that records what the controller asks of the host.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <functional>
#include <string>
#include <vector>

namespace kiv::host
{

enum class HandlerCallKind
{
    BeginEdit,
    PerformEdit,
    EndEdit,
    RestartComponent,
    SetDirty,
    RequestOpenEditor,
    StartGroupEdit,
    FinishGroupEdit
};

struct HandlerCall
{
    HandlerCallKind kind = HandlerCallKind::BeginEdit;
    Steinberg::Vst::ParamID id = 0;       // edits
    Steinberg::Vst::ParamValue value = 0; // performEdit
    Steinberg::int32 flags = 0;           // restartComponent; setDirty's state

    bool operator==(const HandlerCall&) const = default;
};

// Every call is recorded in order. The hook runs inside restartComponent, where a host may query
// the controller again synchronously.
class RecordingComponentHandler
    : public HostOwned<Steinberg::Vst::IComponentHandler, Steinberg::Vst::IComponentHandler2>
{
public:
    const std::vector<HandlerCall>& calls() const { return recorded; }
    void clear() { recorded.clear(); }
    int count(HandlerCallKind kind) const;
    // Calls of one kind, in order.
    std::vector<HandlerCall> callsOf(HandlerCallKind kind) const;

    std::function<void(Steinberg::int32 flags)> onRestart;
    // What each call answers.
    Steinberg::tresult answer = Steinberg::kResultOk;

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

    Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString name) override;
    Steinberg::tresult PLUGIN_API startGroupEdit() override;
    Steinberg::tresult PLUGIN_API finishGroupEdit() override;

    // The view names requestOpenEditor was called with, in order.
    const std::vector<std::string>& editorRequests() const { return editorNames; }

private:
    Steinberg::tresult record(HandlerCall call);

    std::vector<HandlerCall> recorded;
    std::vector<std::string> editorNames;
};

} // namespace kiv::host
