#pragma once

class QWidget;

namespace zentrova::ui {

struct OrderControls;
struct WindowFonts;

// The layout of the order window as it was designed: the window itself, then its 46 controls
// with their places in twips, starting texts, fonts and states, the order in which they overlap,
// the order of the Tab key and what each says to a screen reader. No behaviour: the window
// connects the handlers once the controls are there.
void LayOutOrderWindow(QWidget& window, const WindowFonts& fonts, OrderControls& controls);

}  // namespace zentrova::ui
