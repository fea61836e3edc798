#pragma once

#include <QProxyStyle>

namespace zentrova::ui {

// Qt's Windows style, the classic look the windows were drawn for, with the 3-D edges of the
// text boxes, the sunken picture boxes and the group boxes filled in as one-pixel rectangles
// instead of the polylines that Qt strokes for them: the same pixels at a fraction of the cost,
// at every start for every box. Everything else is the Windows style's own, and so is every
// edge drawn where a logical pixel is not one pixel of the screen.
class ClassicStyle final : public QProxyStyle {
    Q_OBJECT
  public:
    // The Windows style inside; null when Qt has none.
    static ClassicStyle* Create();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  private:
    explicit ClassicStyle(QStyle* windows);
};

}  // namespace zentrova::ui
