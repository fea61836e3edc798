#include "platform/WindowSystemSync.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/X11Connection.h"

namespace zentrova::platform {

void WaitUntilDrawingIsTaken() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    // Any request with a reply will do: the server answers it only after every earlier request
    // of the connection, the drawing among them.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace zentrova::platform
