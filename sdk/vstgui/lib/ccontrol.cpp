// CControl: value bounds, tag changes and nested edit gestures reported to the listener and the editor.
#include "ccontrol.h"

#include "cframe.h"

namespace VSTGUI
{

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag), background(background)
{
}

CControl::~CControl() noexcept = default;

void CControl::setValue(float val)
{
    if (val < vmin)
        val = vmin;
    else if (val > vmax)
        val = vmax;
    // NaN fails both comparisons above; keep the value in range all the same.
    if (val != val)
        val = vmin;
    value = val;
}

void CControl::setValueNormalized(float val)
{
    if (val > 1.f)
        val = 1.f;
    else if (val < 0.f || val != val)
        val = 0.f;
    setValue(getRange() * val + vmin);
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    if (range == 0.f)
        return 0.f;
    return (getValue() - vmin) / range;
}

void CControl::setMin(float val)
{
    vmin = val;
    if (value < vmin)
        value = vmin;
}

void CControl::setMax(float val)
{
    vmax = val;
    if (value > vmax)
        value = vmax;
}

void CControl::bounceValue()
{
    if (value > vmax)
        value = vmax;
    else if (value < vmin)
        value = vmin;
}

void CControl::setTag(int32_t val)
{
    if (listener)
        listener->controlTagWillChange(this);
    tag = val;
    if (listener)
        listener->controlTagDidChange(this);
}

void CControl::beginEdit()
{
    if (++editing != 1)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    if (auto* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit()
{
    // An end without a begin is ignored rather than unbalancing the count.
    if (editing == 0)
        return;
    if (--editing != 0)
        return;
    if (auto* frame = getFrame())
        frame->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
}

} // namespace VSTGUI
