// Held keys that repeat as presses alone: XKB's detectable auto-repeat for a connection.
#pragma once

#include <xcb/xcb.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* Asks the server to send a held key's repeats without the release before each; 0 when it cannot, and
       repeats come as release-and-press pairs. (C, because XKB's header does not compile as C++.) */
    int vstguiEnableDetectableAutoRepeat(xcb_connection_t* connection);

#ifdef __cplusplus
}
#endif
