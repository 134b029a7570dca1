// X11::FrameConfig: what CFrame::open needs on X11 besides the parent window, namely the host's run loop.
#pragma once

#include "../../../platform/iplatformframe.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

namespace VSTGUI::X11
{

/** Handed to CFrame::open with PlatformType::kX11EmbedWindowID. The frame registers its connection's
    descriptor and its timers with this run loop, and takes them all off again when it closes. */
class FrameConfig : public IPlatformFrameConfig
{
public:
    FrameConfig() = default;
    explicit FrameConfig(Steinberg::Linux::IRunLoop* loop) : runLoop(loop) {}

    Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
};

} // namespace VSTGUI::X11
