#include "platform/QtMessageBoxService.h"

#include <memory>

#include "platform/ClassicMessageBox.h"
#include "platform/MessageBoxStyle.h"
#include "platform/QuestionWithinReach.h"
#include "platform/WindowManagerHints.h"
#include "platform/WindowStateGuard.h"

namespace zentrova::platform {

QtMessageBoxService::~QtMessageBoxService() {
    for (auto& [key, box] : closed_) {
        delete box.data();
    }
}

MessageBoxResult QtMessageBoxService::Show(QWidget* parent, const QString& text,
                                           const QString& title, MessageBoxKind kind) {
    const MessageBoxStyle style = StyleFor(kind);
    auto made = std::make_unique<ClassicMessageBox>(style, title, text, parent);
    ClassicMessageBox& box = *made;
    // No button of its own in the task bar: a click there would minimise the box and leave the
    // window under it taking no input.
    AskWindowManagerFor(box, TitleBar::Dialog, /*taskBarButton=*/false);
    KeepWindowState(box, WhenMinimised::ComeBack);
    KeepWithinReach(box);
    // Modal throughout, so that exec() leaves the modality as it found it between its rounds.
    box.setWindowModality(Qt::ApplicationModal);
    // exec() gives the keyboard back to the parent (ClassicMessageBox::setVisible). Qt 6.8, unlike
    // 6.4, ends exec() at every hide of a dialog, also the hide and show that bring a minimised
    // box back on Wayland (KeepWindowState): a box still shown is not answered yet.
    // The keys typed before the box showed answer it, from within exec() once it is shown.
    QMetaObject::invokeMethod(
        &box, [this, &box] { keysTypedAhead_.HandTo(box); }, Qt::QueuedConnection);
    do {
        box.exec();
    } while (box.isVisible());
    QPointer<ClassicMessageBox>& kept = closed_[BoxKey{parent, title, kind}];
    // The box before it closed a whole question ago: the screen reader is done with it.
    delete kept.data();
    kept = made.release();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return MessageBoxResult::Yes;
        case QMessageBox::No:
            return MessageBoxResult::No;
        default:
            return MessageBoxResult::Ok;
    }
}

}  // namespace zentrova::platform
