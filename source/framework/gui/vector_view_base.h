// VectorViewBase: the module-wide start and stop of the platform layer, the resource folder and the UI fonts.
#pragma once

#include "vstgui/lib/cfont.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace VSTGUI
{
class CFrame;
class IPlatformFactory;
} // namespace VSTGUI

namespace kiv::gui
{

// Start, lazy start and stop may come from any thread, two editors' threads at once among them: one lock
// covers each of them whole, the font resolution included, so that a start returns only once the family is
// chosen. The choice belongs to the layer's start that made it and lasts until that start really stops
// (an exit with an editor open waits for the editor).
class VectorViewBase
{
public:
    VectorViewBase() = delete;

    // Starts the platform layer for the module and resolves the UI font; a no-op once done.
    static void initialiseToolkit(void* moduleHandle);
    // The same start with a resource folder chosen by the caller (tools and tests that are not in a bundle).
    static void initialiseToolkitWithResources(void* moduleHandle, const std::string& resourcePath);
    // Hands the resource folder to the platform layer and chooses the UI font family; only the first call
    // for a start of the layer works.
    static void ensureToolkitInitialised(const std::string& resourcePath);
    // Stops the platform layer and returns to the state at load; a no-op when not started.
    static void shutdownToolkit();
    // The stop for a module unloaded without its exit, under the system's loader lock: only what would call
    // into the unmapped code goes (VSTGUI::exitAtUnload).
    static void shutdownToolkitAtUnload();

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

    static bool isToolkitInitialised();

private:
    static void resolveFonts(const std::string& resourcePath);
    // Under the lock.
    static inline bool toolkitInitialised = false;
    // The layer's start (VSTGUI::runningLayerStart) whose fonts were resolved; 0 for none.
    static inline uint64_t resolvedStart = 0;
    // The start for which the preferred family was chosen, 0 for none: read by drawing without the lock. The
    // names themselves are never destroyed (familyName).
    static inline std::atomic<uint64_t> preferredStart{0};
    static const std::string& familyName(bool preferred);
    static const std::string& fontName();
    // Tells the system's platform factory where the bundle's fonts are, in the way that factory takes it.
    static void giveResourcePath(const VSTGUI::IPlatformFactory& factory, const std::string& resourcePath);
};

} // namespace kiv::gui
