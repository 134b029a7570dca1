// The fake module's shared part, which each system's entry and exit exports call.
#pragma once

namespace kiv::host::test
{

// Counts the entry; answers what the variant answers (a refusing one false). A Linux host hands the entry
// the library's handle: an entry without one is refused, as the real module's host would never do it.
bool fakeModuleEnter(bool handleGiven);
bool fakeModuleExit();

} // namespace kiv::host::test
