// VSTGUIEditorInterface: what a frame asks of the editor that owns it.
#pragma once

#include "crect.h"

#include <cstdint>

namespace VSTGUI
{

class CFrame;

class VSTGUIEditorInterface
{
public:
    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return -1; }
    virtual void beginEdit(int32_t /*index*/) {}
    virtual void endEdit(int32_t /*index*/) {}
    virtual bool beforeSizeChange(const CRect& /*newSize*/, const CRect& /*oldSize*/) { return true; }
    virtual CFrame* getFrame() const { return frame; }

protected:
    VSTGUIEditorInterface() = default;
    virtual ~VSTGUIEditorInterface() noexcept = default;

    CFrame* frame{nullptr};
};

} // namespace VSTGUI
