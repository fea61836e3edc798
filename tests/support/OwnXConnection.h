#pragma once

#include <xcb/xcb.h>

#include <memory>

namespace zentrova::testing {

// A connection of the test's own to the X server it runs on (DISPLAY), apart from the program's:
// what the program asked of the server is read there. Closed with the object.
class OwnXConnection {
  public:
    OwnXConnection() : connection_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {}

    xcb_connection_t* get() const { return connection_.get(); }
    bool Connected() const { return xcb_connection_has_error(connection_.get()) == 0; }

  private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
};

}  // namespace zentrova::testing
