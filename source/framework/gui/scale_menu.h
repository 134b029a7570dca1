// The UI-scale menu: its entries, the percentage texts and what an entry index stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VSTGUI
{
class COptionMenu;
}

namespace kiv::gui
{

// lround(x × 100) in decimal digits, then " %": 1.875 gives "188 %".
std::string formatPercent(double x);

// "100 %", "150 %", "200 %" (the user's scale checked), a separator, and the inactive "Effective: ..." line.
void fillScaleMenu(VSTGUI::COptionMenu& menu, double userScale, double hostScale);

// The UI scale an entry index stands for; nothing for a dismissal (-1) or any other entry.
std::optional<double> scaleForMenuEntry(int32_t index);

} // namespace kiv::gui
