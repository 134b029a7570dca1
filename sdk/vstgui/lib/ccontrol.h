// CControl: a view with a value, bounds, a tag and a listener that hears of changes and edit gestures.
#pragma once

#include "cview.h"
#include "icontrollistener.h"

namespace VSTGUI
{

class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
             CBitmap* background = nullptr);
    ~CControl() noexcept override;

    /** Bounds the value to min..max. */
    virtual void setValue(float val);
    virtual float getValue() const { return value; }
    virtual void setValueNormalized(float val);
    virtual float getValueNormalized() const;
    virtual void setMin(float val);
    virtual float getMin() const { return vmin; }
    virtual void setMax(float val);
    virtual float getMax() const { return vmax; }
    float getRange() const { return vmax - vmin; }
    virtual void setDefaultValue(float val) { defaultValue = val; }
    virtual float getDefaultValue() const { return defaultValue; }
    virtual void bounceValue();

    virtual void setTag(int32_t val);
    virtual int32_t getTag() const { return tag; }
    virtual IControlListener* getListener() const { return listener; }
    virtual void setListener(IControlListener* l) { listener = l; }

    /** Edit gestures nest; the listener hears of the outermost begin and end only. */
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

    /** Tells the listener that the value changed. */
    virtual void valueChanged();

    virtual CView* newCopy() const { return nullptr; }

    CBitmap* getBackground() const { return background; }

private:
    IControlListener* listener;
    int32_t tag;
    CBitmap* background;
    float value{0.f};
    float vmin{0.f};
    float vmax{1.f};
    float defaultValue{0.5f};
    int32_t editing{0};
};

} // namespace VSTGUI
