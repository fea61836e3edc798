#pragma once

#include <QWidget>

class QGroupBox;

namespace zentrova::ui {

// A frame's title as a text of its own for a screen reader. A frame draws its title itself, and
// Orca's flat review, which reads a frame by the controls in it, would never reach the title.
// It lies over the title and draws nothing; the mouse passes through it. Made once the frame
// has its place and font.
class FrameCaption final : public QWidget {
    Q_OBJECT
  public:
    explicit FrameCaption(QGroupBox& frame);
};

}  // namespace zentrova::ui
