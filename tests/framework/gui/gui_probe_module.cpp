// A stand-in plug-in module in a bundle layout: it starts the toolkit as the real module does and reports
// back.
#include "framework/gui/vector_view_base.h"
#include "pluginterfaces/base/fplatform.h"
#include "vstgui/vstgui_init.h"

#include <string>

#define PROBE_EXPORT extern "C" SMTG_EXPORT_SYMBOL

namespace
{
std::string& answer()
{
    static std::string text;
    return text;
}
} // namespace

// moduleHandle: what the system's loader answered for this module (on Linux the search needs none).
PROBE_EXPORT const char* kivGuiProbeResourcePath(void* moduleHandle)
{
    answer() = kiv::gui::VectorViewBase::findResourcePath(moduleHandle);
    return answer().c_str();
}

// Starts the toolkit with or without the system's fonts and returns the family it chose.
PROBE_EXPORT const char* kivGuiProbeStart(int systemFonts, void* moduleHandle)
{
    VSTGUI::Testing::setSystemFontsEnabled(systemFonts != 0);
    kiv::gui::VectorViewBase::initialiseToolkit(moduleHandle);
    answer() = kiv::gui::VectorViewBase::uiFontName();
    return answer().c_str();
}

PROBE_EXPORT void kivGuiProbeStop()
{
    kiv::gui::VectorViewBase::shutdownToolkit();
    VSTGUI::Testing::setSystemFontsEnabled(true);
}
