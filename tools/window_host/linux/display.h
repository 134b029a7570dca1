// Whether an X server answers, so that window tests can skip cleanly without one.
#pragma once

namespace kiv::x11host
{

// True when DISPLAY names a server that accepts a connection.
bool displayAvailable();

} // namespace kiv::x11host
