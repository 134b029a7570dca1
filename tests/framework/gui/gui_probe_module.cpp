// A stand-in plug-in module in a bundle layout: it starts the toolkit as the real module does and reports
// back.
#include "framework/gui/vector_view_base.h"
#include "vstgui/lib/cairo/font_system.h"

#include <string>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
std::string& answer()
{
    static std::string text;
    return text;
}
} // namespace

PROBE_EXPORT const char* kivGuiProbeResourcePath()
{
    answer() = kiv::gui::VectorViewBase::findResourcePath(nullptr);
    return answer().c_str();
}

// Starts the toolkit with or without the system's fonts and returns the family it chose.
PROBE_EXPORT const char* kivGuiProbeStart(int systemFonts)
{
    VSTGUI::Cairo::FontSystem::setSystemFontsEnabled(systemFonts != 0);
    kiv::gui::VectorViewBase::initialiseToolkit(nullptr);
    answer() = kiv::gui::VectorViewBase::uiFontName();
    return answer().c_str();
}

PROBE_EXPORT void kivGuiProbeStop()
{
    kiv::gui::VectorViewBase::shutdownToolkit();
    VSTGUI::Cairo::FontSystem::setSystemFontsEnabled(true);
}
