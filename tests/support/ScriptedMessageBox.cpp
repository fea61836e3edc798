/*
 * Stands in for the real message boxes with a queue of expected ones and fails the running test
 * where the code under test asks for something else. Expect appends an entry, Show records the
 * request, takes the front entry, compares the two and returns the scripted answer, and the
 * destructor reports the entries still queued. A failure is recorded by QTest::qFail, which
 * returns to its caller, so Show gives an answer even after a mismatch.
 */
#include "tests/support/ScriptedMessageBox.h"

#include <QTest>

#include "platform/MessageBoxStyle.h"

namespace zentrova::testing {
namespace {

QString Describe(const QString& text, const QString& title, platform::MessageBoxKind kind) {
    const QString kindName = kind == platform::MessageBoxKind::YesNoQuestion
                                 ? QStringLiteral("Yes/No question")
                                 : QStringLiteral("OK exclamation");
    // The three strings go into one arg call, so a %1 inside a box's text is not taken for a
    // placeholder.
    return QStringLiteral("\"%1\" (title \"%2\", %3)").arg(text, title, kindName);
}

// The QFAIL macro would report this line and return from this function; the direct call reports
// the line in where.
void Fail(const QString& message, const std::source_location& where) {
    QTest::qFail(qPrintable(message), where.file_name(), static_cast<int>(where.line()));
}

// An answer that the box could not give (Yes to an OK box) would hide a fault in the script.
bool AnswerFitsButtons(platform::MessageBoxResult answer, QMessageBox::StandardButtons buttons) {
    switch (answer) {
        case platform::MessageBoxResult::Yes:
            return buttons.testFlag(QMessageBox::Yes);
        case platform::MessageBoxResult::No:
            return buttons.testFlag(QMessageBox::No);
        case platform::MessageBoxResult::Ok:
            return buttons.testFlag(QMessageBox::Ok);
    }
    // Reached only by a value outside the three cases, which counts as an answer that does not
    // fit.
    return false;
}

}  // namespace

// Points at the line where the test expected the first answer left unused.
ScriptedMessageBox::~ScriptedMessageBox() {
    if (script_.empty()) {
        return;
    }
    QStringList unused;
    for (const ScriptedAnswer& answer : script_) {
        unused << Describe(answer.text, answer.title, answer.kind);
    }
    Fail(QStringLiteral("scripted message boxes never asked: %1")
             .arg(unused.join(QStringLiteral(", "))),
         script_.front().where);
}

ScriptedMessageBox& ScriptedMessageBox::Expect(const QString& text, const QString& title,
                                               platform::MessageBoxKind kind,
                                               platform::MessageBoxResult answer,
                                               WhileShown whileShown, std::source_location where) {
    if (!AnswerFitsButtons(answer, platform::StyleFor(kind).buttons)) {
        Fail(QStringLiteral("scripted answer %1 is not a button of %2")
                 .arg(static_cast<int>(answer))
                 .arg(Describe(text, title, kind)),
             where);
    }
    // Queued even after an unfit answer, so that the boxes that follow still meet their own
    // entries.
    script_.push_back({text, title, kind, answer, std::move(whileShown), where});
    return *this;
}

platform::MessageBoxResult ScriptedMessageBox::Show(QWidget* parent, const QString& text,
                                                    const QString& title,
                                                    platform::MessageBoxKind kind) {
    const platform::MessageBoxStyle style = platform::StyleFor(kind);
    const AskedMessageBox asked{parent,    text, title, kind, style.buttons, style.defaultButton,
                                style.icon};
    // Recorded before the script is consulted, so Asked() also holds unscripted and mismatched
    // boxes.
    asked_.push_back(asked);

    if (script_.empty()) {
        Fail(QStringLiteral("unscripted message box %1").arg(Describe(text, title, kind)),
             std::source_location::current());
        // The caller still needs an answer that the box has: No where there is a No button,
        // otherwise OK.
        return style.buttons.testFlag(QMessageBox::No) ? platform::MessageBoxResult::No
                                                       : platform::MessageBoxResult::Ok;
    }
    ScriptedAnswer next = std::move(script_.front());
    // Removed before whileShown runs, so UnusedAnswers() no longer counts this box and one opened
    // meanwhile meets the next entry.
    script_.pop_front();
    if (next.text != text || next.title != title || next.kind != kind) {
        Fail(QStringLiteral("message box %1 asked where %2 was scripted")
                 .arg(Describe(text, title, kind), Describe(next.text, next.title, next.kind)),
             next.where);
    }
    if (next.whileShown) {
        // The callback gets the local copy, which stays valid if asked_ grows while it runs.
        next.whileShown(asked);
    }
    return next.answer;
}

}  // namespace zentrova::testing
