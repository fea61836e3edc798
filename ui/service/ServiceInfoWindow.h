#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace zentrova {
struct EditionTexts;
}

namespace zentrova::ui {

class ScrollingTextBox;
struct WindowFonts;

// The service information window `Form1`: the Palvarin logo, a slogan, the service's web address
// (the edition's) and a longer text about the service. It deletes itself when closed, so that a
// closed window forgets everything the buyer did in it; "&OK" only hides it.
class ServiceInfoWindow final : public QWidget {
    Q_OBJECT

  public:
    ServiceInfoWindow(const EditionTexts& editionTexts, const WindowFonts& fonts,
                      QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    // Once the order window is gone a hidden window would be left behind for good, so from then
    // on "&OK" closes this window instead of hiding it.
    void SetOkCloses(bool closes) { okCloses_ = closes; }

  signals:
    // The window has accepted its close and is about to go away.
    void closed();
    // The window is about to leave the screen: "&OK" hides it or it closes. hadKeyboard: it is
    // the active window.
    void hiding(bool hadKeyboard);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Command1_Click();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    ScrollingTextBox* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    bool okCloses_ = false;
};

}  // namespace zentrova::ui
