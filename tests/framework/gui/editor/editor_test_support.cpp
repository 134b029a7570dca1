// Test support for editors: the shown option menu and its lines as drawn.
#include "editor_test_support.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/option_menu_popup.h"
#include "vstgui/lib/testing/recording_draw_context.h"

namespace kiv::gui::test
{

using namespace VSTGUI;

OptionMenuPopup* shownMenu(CFrame* frame)
{
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
        if (auto* popup = dynamic_cast<OptionMenuPopup*>(frame->getView(i)))
            return popup;
    return nullptr;
}

std::vector<ShownEntry> drawnEntries(OptionMenuPopup& popup)
{
    RecordingDrawContext context;
    popup.draw(&context);
    std::vector<ShownEntry> entries;
    std::vector<CColor> colours;
    bool borderSeen = false;
    bool checkPending = false;
    CColor colour;
    for (const DrawRecord& record : context.getRecords())
    {
        // The first stroked path is the panel's border; every later one is a line's check mark.
        if (record.kind == DrawRecord::Kind::DrawGraphicsPath &&
            record.pathMode == CDrawContext::kPathStroked)
        {
            checkPending = borderSeen;
            borderSeen = true;
        }
        if (record.kind == DrawRecord::Kind::SetFontColor)
            colour = record.color;
        if (record.kind != DrawRecord::Kind::DrawStringInRect)
            continue;
        entries.push_back({record.text, checkPending, false});
        colours.push_back(colour);
        checkPending = false;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].dimmed = colours[i] != colours.front();
    return entries;
}

} // namespace kiv::gui::test
