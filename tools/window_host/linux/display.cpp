// Whether an X server answers, so that window tests can skip cleanly without one.
#include "window_host/linux/display.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace kiv::x11host
{

bool displayAvailable()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return false;
    xcb_connection_t* connection = xcb_connect(name, nullptr);
    const bool ok = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr)
        xcb_disconnect(connection);
    return ok;
}

} // namespace kiv::x11host
