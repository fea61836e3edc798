#pragma once

struct xcb_connection_t;

namespace zentrova::platform {

// The program's connection to the X server, on the xcb platform only, otherwise null: the
// offscreen platform answers for X11 too, without a connection.
xcb_connection_t* X11Connection();

}  // namespace zentrova::platform
