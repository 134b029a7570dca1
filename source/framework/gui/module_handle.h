// The module's own handle, as the module entry stored it at load.
#pragma once

namespace kiv::gui
{

// The handle the module entry keeps (the DLL's instance on Windows); null in a program that links no module
// entry, such as a test.
void* moduleHandle();

} // namespace kiv::gui
