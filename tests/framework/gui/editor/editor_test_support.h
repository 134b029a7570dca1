// Test support for editors: the option menu a frame shows, and its lines as they are drawn.
#pragma once

#include "editor_host.h"

#include <string>
#include <vector>

namespace VSTGUI
{
class CFrame;
class OptionMenuPopup;
} // namespace VSTGUI

namespace kiv::gui::test
{

// The option menu shown in a frame, if any.
VSTGUI::OptionMenuPopup* shownMenu(VSTGUI::CFrame* frame);

// One line of a shown menu as it is drawn: its text, whether a check mark stands before it, and whether it
// is drawn in another colour than the first line (inactive, when the first line is active).
struct ShownEntry
{
    std::string text;
    bool checked{false};
    bool dimmed{false};
};
std::vector<ShownEntry> drawnEntries(VSTGUI::OptionMenuPopup& popup);

} // namespace kiv::gui::test
