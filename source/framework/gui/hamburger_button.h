// HamburgerButton: the editor's menu button, a rounded square with three bars.
#pragma once

#include "framework/gui/vector_action_button.h"

namespace kiv::gui
{

class HamburgerButton : public VectorActionButton
{
public:
    HamburgerButton(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
    ~HamburgerButton() noexcept override;

    VSTGUI::CView* newCopy() const override { return nullptr; }
    // The label is not drawn.
    void draw(VSTGUI::CDrawContext* context) override;
};

} // namespace kiv::gui
