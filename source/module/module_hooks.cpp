// The module's start and stop hooks: the first entry starts the vector toolkit, the last exit stops it.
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
