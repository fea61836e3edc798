#include "ui/service/ServiceInfoWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/EditionTexts.h"
#include "platform/FixedToolWindow.h"
#include "platform/WindowActivation.h"
#include "ui/controls/ResourcePicture.h"
#include "ui/controls/ScrollingTextBox.h"
#include "ui/controls/WindowFonts.h"
#include "ui/controls/WindowUnits.h"
#include "ui/service/ServiceInfoText.h"

namespace zentrova::ui {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    // As typed: the web address is the author's text, and one with a tag in it would otherwise
    // be drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ServiceInfoWindow::ServiceInfoWindow(const EditionTexts& editionTexts, const WindowFonts& fonts,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Palvarin"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The toolkit's dialog font: MS Sans Serif 8.25 pt, for which the order window's regular font
    // stands.
    setFont(fonts.regular);
    // The window's position is that of its client area.
    platform::MakeFixedToolWindow(*this, TwipsRect(1620, 1935, 6660, 4440),
                                  platform::TitleBar::CaptionAndClose);

    // The labels and the image first: they lie on the window's surface, behind the text box and
    // the button.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // QLabel would smooth a picture up to a high-DPI screen; doubled pixels stay sharp.
    const QPixmap logo = ResourcePicture(QStringLiteral(":/zentrova/palvarin-logo.png"));
    const qreal ratio = devicePixelRatioF();
    QPixmap sharp = logo.scaled(logo.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    sharp.setDevicePixelRatio(ratio);
    Image1->setPixmap(sharp);
    Image1->setGeometry(TwipsRect(60, 105, 3165, 1350));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A screen reader reads the labels and the button by their texts, the logo by the name in
    // it.
    Image1->setAccessibleName(QStringLiteral("Palvarin"));

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Sign-Up is FREE!!!!!!"),
                       TwipsRect(3360, 210, 3105, 390), Qt::AlignHCenter);
    Label1->setFont(fonts.signUp);

    Label2 = MakeLabel(this, "Label2", QStringLiteral("For more information visit our web site!"),
                       TwipsRect(3555, 840, 2850, 465), Qt::AlignLeft);

    const QString webAddress = QString::fromStdString(editionTexts.ServiceWebAddress);
    Label4 = MakeLabel(this, "Label4", webAddress, TwipsRect(0, 1500, 6660, 480), Qt::AlignHCenter);
    Label4->setFont(fonts.webAddress);

    Text1 = new ScrollingTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(TwipsRect(30, 2160, 6555, 1860));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setTabChangesFocus(true);  // Tab moves on to "&OK"; Enter starts a new line
    Text1->setPlainText(ServiceInformationText());
    // No text stands beside it to name it; it is named by the window's own word, so that a
    // screen reader guesses no name from a text near it.
    Text1->setAccessibleName(QStringLiteral("Palvarin"));

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(5475, 4080, 960, 315));
    // Neither the default nor the cancel button: Enter in the text starts a new line and Esc
    // does nothing. Like every command button, it answers Enter while it has the focus.
    Command1->setAutoDefault(true);
    Command1->setDefault(false);
    connect(Command1, &QPushButton::clicked, this, &ServiceInfoWindow::Command1_Click);

    setTabOrder(Text1, Command1);
    Text1->setFocus();  // takes effect when the window is first shown
}

void ServiceInfoWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

// Hiding and closing come here; a minimising by the window manager does not. The signal comes
// while the window is still on the screen: a keyboard handed on then is where the window manager
// finds it when the window goes, and it has no cause to choose another window (xfwm4 chose the
// other program's at times when the window had already gone).
void ServiceInfoWindow::setVisible(bool visible) {
    if (!visible && isVisible()) {
        emit hiding(platform::HasKeyboard(*this));
    }
    QWidget::setVisible(visible);
}

void ServiceInfoWindow::Command1_Click() {
    if (okCloses_) {
        close();
    } else {
        hide();
    }
}

}  // namespace zentrova::ui
