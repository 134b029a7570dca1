// Held keys that repeat as presses alone: XKB's detectable auto-repeat for a connection.
#include "detectable_auto_repeat.h"

#include <stdlib.h>
#include <xcb/xkb.h>

// Negotiates XKB with the server, then sets the per-client flag and trusts only the value in the
// reply. Both requests wait for their answers, and a missing answer counts as not supported.
int vstguiEnableDetectableAutoRepeat(xcb_connection_t* connection)
{
    // The connection owns this cached reply, so it is not freed.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (extension == NULL || extension->present == 0)
        return 0;
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), NULL);
    const int supported = use != NULL && use->supported != 0;
    free(use);
    if (!supported)
        return 0;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The first flag argument limits the change to this one bit.
    xcb_xkb_per_client_flags_reply_t* flags = xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), NULL);
    const int enabled = flags != NULL && (flags->value & flag) != 0;
    free(flags);
    return enabled;
}
