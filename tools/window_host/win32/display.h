// Whether this session can show windows, so that window tests can skip cleanly without a desktop (Wine
// without an X display).
#pragma once

namespace kiv::win32host
{

// True when a top-level window can be made and shown.
bool displayAvailable();

} // namespace kiv::win32host
