#pragma once

namespace zentrova::ui {
class OrderWindow;
}

namespace zentrova::testing {

// The whole VISA order in the window's boxes and options, without typing it.
void FillOrder(ui::OrderWindow& window);

}  // namespace zentrova::testing
