#pragma once

class QWidget;

namespace zentrova {
struct Edition;
}

namespace zentrova::ui {

struct OrderControls;
struct WindowFonts;

// The layout of the order window as it was designed: the window itself, then its 46 controls
// with their places in twips, starting texts, fonts and states, the order in which they overlap,
// the order of the Tab key and what each says to a screen reader; the edition gives the copyright
// line, the service's web address and the source-code price of the offer. No behaviour: the
// window connects the handlers once the controls are there.
void LayOutOrderWindow(QWidget& window, const WindowFonts& fonts, const Edition& edition,
                       OrderControls& controls);

}  // namespace zentrova::ui
