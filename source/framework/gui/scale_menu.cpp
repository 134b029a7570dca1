// The UI-scale menu: three choices with the current one checked, and the effective scale on an inactive line.
#include "framework/gui/scale_menu.h"

#include "framework/controller/ui_scale.h"
#include "framework/gui/view_size.h"
#include "vstgui/lib/cmenuitem.h"
#include "vstgui/lib/coptionmenu.h"

namespace kiv::gui
{

std::string formatPercent(double x)
{
    return std::to_string(roundToInt32(x * 100.0)) + " %";
}

void fillScaleMenu(VSTGUI::COptionMenu& menu, double userScale, double hostScale)
{
    for (double choice : kUiScaleChoices)
    {
        const int32_t flags = choice == userScale ? VSTGUI::CMenuItem::kChecked : VSTGUI::CMenuItem::kNoFlags;
        menu.addEntry(formatPercent(choice).c_str(), -1, flags);
    }
    menu.addSeparator();
    menu.addEntry(("Effective: " + formatPercent(hostScale * userScale)).c_str(), -1,
                  VSTGUI::CMenuItem::kDisabled);
}

std::optional<double> scaleForMenuEntry(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kUiScaleChoiceCount))
        return std::nullopt;
    return kUiScaleChoices[index];
}

} // namespace kiv::gui
