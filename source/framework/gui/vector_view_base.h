// VectorViewBase: the module-wide start and stop of the platform layer, the resource folder and the UI fonts.
#pragma once

#include "vstgui/lib/cfont.h"

#include <string>

namespace VSTGUI
{
class CFrame;
class IPlatformFactory;
} // namespace VSTGUI

namespace kiv::gui
{

class VectorViewBase
{
public:
    VectorViewBase() = delete;

    // Starts the platform layer for the module and resolves the UI font; a no-op once done.
    static void initialiseToolkit(void* moduleHandle);
    // The same start with a resource folder chosen by the caller (tools and tests that are not in a bundle).
    static void initialiseToolkitWithResources(void* moduleHandle, const std::string& resourcePath);
    // Hands the resource folder to the platform layer and chooses the UI font family; only the first call
    // works.
    static void ensureToolkitInitialised(const std::string& resourcePath);
    // Stops the platform layer and returns to the state at load; a no-op when not started.
    static void shutdownToolkit();

    // The bundle's resource folder, ending in a separator, or empty when the module's file is unknown.
    static std::string findResourcePath(void* moduleHandle);
    // The search itself, from the module's file path: "<dir>/../Resources/" when it holds "Fonts",
    // else "<dir>/Resources/"; empty for an empty path.
    static std::string resourcePathForModuleFile(const std::string& moduleFile);
    // "Roboto" when the factory enumerates a family of exactly that name, else "Segoe UI".
    static std::string chooseUiFontFamily(const VSTGUI::IPlatformFactory& factory);

    static const std::string& uiFontName();
    static VSTGUI::SharedPointer<VSTGUI::CFontDesc> uiFont(double size);
    static VSTGUI::SharedPointer<VSTGUI::CFontDesc> uiFontBold(double size);
    static VSTGUI::SharedPointer<VSTGUI::CFontDesc> monoFont(double size);

    // Frame background, no frame-drawn focus (the controls draw their own), no tooltips; null is ignored.
    static void applyFrameStyle(VSTGUI::CFrame* frame);

    static bool isToolkitInitialised() { return toolkitInitialised; }

private:
    static inline bool toolkitInitialised = false;
    static inline bool fontsResolved = false;
    // Whether the preferred family was chosen; the names themselves are never destroyed (familyName).
    static inline bool preferredChosen = false;
    static const std::string& familyName(bool preferred);
    static const std::string& fontName();
    // Tells the system's platform factory where the bundle's fonts are, in the way that factory takes it.
    static void giveResourcePath(const VSTGUI::IPlatformFactory& factory, const std::string& resourcePath);
};

} // namespace kiv::gui
