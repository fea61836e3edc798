#pragma once

#include <QObject>
#include <QPointer>

#include "core/EditionTexts.h"
#include "ui/service/ServiceInfoWindow.h"

namespace zentrova::ui {

struct WindowFonts;

// Keeps the one service information window of the program: opens it on "Credit Card Info!",
// shows the same window again while it is loaded, and makes sure that no hidden window outlives
// the order window.
class ServiceWindowHost final : public QObject {
    Q_OBJECT

  public:
    ServiceWindowHost(const EditionTexts& editionTexts, const WindowFonts& fonts,
                      QObject* parent = nullptr);
    ~ServiceWindowHost() override;

    // Shows the window modeless: the loaded one, unchanged, or else a new one. When it hides or
    // closes, the window that was active before it gets the keyboard back.
    void Show();

    // The order window has closed: a hidden service window closes with it; a shown one stays
    // open until its "&OK" or close box closes it.
    void OrderWindowClosed();

    // The loaded window, shown or hidden; null when there is none.
    ServiceInfoWindow* Window() const { return window_; }
    bool HasWindow() const { return window_ != nullptr; }

  signals:
    // The loaded window has closed.
    void windowClosed();

  private:
    void OnWindowClosed();
    void OnWindowHiding(bool hadKeyboard);

    const EditionTexts editionTexts_;
    const WindowFonts& fonts_;
    QPointer<ServiceInfoWindow> window_;
    QPointer<ServiceInfoWindow> closingWindow_;  // closed, deleted when control returns
    QPointer<QWidget> cameFrom_;  // the window active when the buyer asked for this one
    bool orderWindowClosed_ = false;
};

}  // namespace zentrova::ui
