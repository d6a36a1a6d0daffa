/*
 * Puts up the program's message boxes and file choosers and turns each answer into a bool or an
 * optional. Each prompt checks one shared responder before it makes a window: if one is set, it
 * gets the kind with the text or title, and what it returns decides the answer. Otherwise a modal
 * Qt dialog runs, and the call comes back only when the user has closed it.
 */
#include "widgets/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "widgets/qt_text.h"

namespace Prompts {

namespace {

// Built on first use, so it does not depend on the order in which statics are set up. It starts
// empty, and an empty std::function tests false, which selects the real dialogs.
Responder& TestResponder() {
    static Responder responder;
    return responder;
}

const QString kAppTitle = QStringLiteral("Slatewick");

}  // namespace

// Passing an empty Responder brings the real dialogs back.
void SetResponderForTesting(Responder responder) { TestResponder() = std::move(responder); }

// Messages often carry a path: its bytes that are not UTF-8 are shown, not passed on raw.

void ShowMessage(QWidget* parent, const QString& message) {
    const QString text = PathForDisplay(message);
    if (TestResponder()) {
        TestResponder()(Kind::Plain, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

bool AskWarning(QWidget* parent, const QString& message) {
    const QString text = PathForDisplay(message);
    // Any string counts as OK, even an empty one; only nullopt means Cancel.
    if (TestResponder()) return TestResponder()(Kind::Warning, text).has_value();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvik Warning"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    return box.exec() == QMessageBox::Ok;
}

void ShowError(QWidget* parent, const QString& message) {
    const QString text = PathForDisplay(message);
    if (TestResponder()) {
        TestResponder()(Kind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> ChooseFolder(QWidget* parent, const QString& title) {
    if (TestResponder()) return TestResponder()(Kind::Folder, title);
    const QString dir = QFileDialog::getExistingDirectory(parent, title, QString());
    if (dir.isNull()) return std::nullopt;
    return dir;
}

std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                      QString* selectedFilter) {
    if (TestResponder()) {
        // Filter kinds are separated by ";;", so "A (*.a);;B (*.b)" gives "A (*.a)". It is set
        // before the responder answers, so it is filled in even on Cancel.
        if (selectedFilter != nullptr) *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0);
        return TestResponder()(Kind::SaveFile, title);
    }
    const QString file = QFileDialog::getSaveFileName(parent, title, QString(), filter, selectedFilter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) {
    if (TestResponder()) return TestResponder()(Kind::OpenFile, title);
    const QString file = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

}  // namespace Prompts
