// The module's start and stop hooks: the first entry starts the vector toolkit, the last exit stops it, and
// an unload under the loader lock without an exit stops only what would call into the unmapped code.
#include "vst3/module_entry.h"

#include "framework/gui/vector_view_base.h"

bool InitModule()
{
    kiv::gui::VectorViewBase::initialiseToolkit(moduleHandle);
    return true;
}

bool DeinitModule()
{
    kiv::gui::VectorViewBase::shutdownToolkit();
    return true;
}

bool DeinitModuleAtUnload()
{
    kiv::gui::VectorViewBase::shutdownToolkitAtUnload();
    return true;
}
