// The two class ids' 16 bytes as this system's SDK lays them out, which is how its hosts store them.
#pragma once

namespace kiv::test
{

extern const char* const kProcessorIdBytes;
extern const char* const kControllerIdBytes;

} // namespace kiv::test
