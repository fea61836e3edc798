#include "ui/controls/ClassicStyle.h"

#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace zentrova::ui {
namespace {

// The Windows style strokes its edges with a one-pixel pen in logical pixels, so rectangles
// cover exactly what its lines cover only where a logical pixel is one pixel of the device.
bool OnePixelPerPixel(const QPainter* painter) {
    return painter->device() && painter->device()->devicePixelRatio() == 1 &&
           painter->transform().type() <= QTransform::TxTranslate;
}

// A two-pixel 3-D edge: the outer ring's top and left, then its bottom and right, then the
// inner ring's the same way, as Qt's Windows edges go.
struct EdgeColours {
    QColor outerTopLeft;
    QColor outerBottomRight;
    QColor innerTopLeft;
    QColor innerBottomRight;
};

void DrawTwoPixelEdge(QPainter& painter, const QRect& rect, const EdgeColours& colours) {
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (w < 2 || h < 2) {
        return;
    }
    painter.fillRect(x, y, w - 1, 1, colours.outerTopLeft);
    painter.fillRect(x, y + 1, 1, h - 2, colours.outerTopLeft);
    painter.fillRect(x, y + h - 1, w, 1, colours.outerBottomRight);
    painter.fillRect(x + w - 1, y, 1, h - 1, colours.outerBottomRight);
    if (w > 4 && h > 4) {
        painter.fillRect(x + 1, y + 1, w - 3, 1, colours.innerTopLeft);
        painter.fillRect(x + 1, y + 2, 1, h - 4, colours.innerTopLeft);
        painter.fillRect(x + 1, y + h - 2, w - 2, 1, colours.innerBottomRight);
        painter.fillRect(x + w - 2, y + 1, 1, h - 3, colours.innerBottomRight);
    }
}

// The etched line of a group box: a dark rectangle one pixel short of the frame, with a light
// one beside it below and to the right.
void DrawEtchedFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    if (w < 3 || h < 3) {
        return;
    }
    const QColor dark = palette.dark().color();
    const QColor light = palette.light().color();
    painter.fillRect(x, y, w - 1, 1, dark);
    painter.fillRect(x, y + h - 2, w - 1, 1, dark);
    painter.fillRect(x, y + 1, 1, h - 3, dark);
    painter.fillRect(x + w - 2, y + 1, 1, h - 3, dark);
    painter.fillRect(x + 1, y + 1, w - 3, 1, light);
    painter.fillRect(x + 1, y + 2, 1, h - 4, light);
    painter.fillRect(x, y + h - 1, w, 1, light);
    painter.fillRect(x + w - 1, y, 1, h - 1, light);
}

// The option button's round mark, antialiased, as the Windows style draws it on the button's own
// background (an option button fills it in, OptionButton.h), kept once drawn: the window's seven
// buttons show one or two of its states. The key holds all that the mark is drawn from.
QPixmap OptionMark(const QStyle& windows, const QStyleOption& option, const QColor& background) {
    const QString key = QStringLiteral("zentrova-option-%1-%2-%3x%4-%5-%6")
                            .arg(option.palette.cacheKey())
                            .arg(static_cast<int>(option.palette.currentColorGroup()))
                            .arg(option.rect.width())
                            .arg(option.rect.height())
                            .arg(static_cast<uint>(option.state))
                            .arg(background.rgba());
    QPixmap mark;
    if (QPixmapCache::find(key, &mark)) {
        return mark;
    }
    mark = QPixmap(option.rect.size());
    mark.fill(background);
    QPainter painter(&mark);
    QStyleOption atOrigin = option;
    atOrigin.rect.moveTo(0, 0);
    windows.drawPrimitive(QStyle::PE_IndicatorRadioButton, &atOrigin, &painter, nullptr);
    painter.end();
    QPixmapCache::insert(key, mark);
    return mark;
}

// The colour that the widget fills its background with, when it fills it with one colour.
std::optional<QColor> PlainBackground(const QWidget* widget) {
    if (!widget || !widget->autoFillBackground()) {
        return std::nullopt;
    }
    const QBrush& brush = widget->palette().brush(widget->backgroundRole());
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) {
        return std::nullopt;
    }
    return brush.color();
}

}  // namespace

ClassicStyle::ClassicStyle(QStyle* windows) : QProxyStyle(windows) {}

ClassicStyle* ClassicStyle::Create() {
    QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"));
    return windows ? new ClassicStyle(windows) : nullptr;
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (OnePixelPerPixel(painter)) {
        const QPalette& palette = option->palette;
        if (element == PE_FrameLineEdit) {
            DrawTwoPixelEdge(*painter, option->rect,
                             {palette.dark().color(), palette.light().color(),
                              palette.shadow().color(), palette.button().color()});
            return;
        }
        if (element == PE_IndicatorRadioButton && painter->opacity() == 1.0 &&
            painter->compositionMode() == QPainter::CompositionMode_SourceOver) {
            if (const std::optional<QColor> background = PlainBackground(widget)) {
                painter->drawPixmap(option->rect.topLeft(),
                                    OptionMark(*baseStyle(), *option, *background));
                return;
            }
        }
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == PE_FrameGroupBox && frame && !(frame->features & QStyleOptionFrame::Flat) &&
            frame->lineWidth == 1 && frame->midLineWidth == 0) {
            DrawEtchedFrame(*painter, option->rect, palette);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == CE_ShapedFrame && frame && frame->frameShape == QFrame::WinPanel &&
        (frame->state & State_Sunken) && OnePixelPerPixel(painter)) {
        const QPalette& palette = option->palette;
        DrawTwoPixelEdge(*painter, option->rect,
                         {palette.dark().color(), palette.light().color(), palette.shadow().color(),
                          palette.midlight().color()});
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace zentrova::ui
