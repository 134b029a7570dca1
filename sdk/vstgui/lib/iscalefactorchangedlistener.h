// IScaleFactorChangedListener: told when the system asks another scale of a frame's window.
#pragma once

namespace VSTGUI
{

class CFrame;

class IScaleFactorChangedListener
{
public:
    virtual ~IScaleFactorChangedListener() noexcept = default;
    /** newScaleFactor: what the system asks now (on Windows the window's DPI over 96). */
    virtual void onScaleFactorChanged(CFrame* frame, double newScaleFactor) = 0;
};

} // namespace VSTGUI
