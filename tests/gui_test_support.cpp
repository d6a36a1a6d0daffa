/*
 * Plays the user's part in GUI tests: answers prompts from queued replies, acts on modal dialogs
 * from the event loop, and runs the test in a folder of its own.
 */
#include "gui_test_support.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

PromptScript::PromptScript() {
    Prompts::SetResponderForTesting([this](Prompts::Kind kind, const QString& text) -> std::optional<QString> {
        shown.push_back({kind, text});
        if (kind == Prompts::Kind::Folder) {
            if (folders.empty()) return std::nullopt;
            auto folder = folders.front();
            folders.pop_front();
            return folder;
        }
        if (kind == Prompts::Kind::Warning) {
            // Called before the answer is looked up, so the callback can still queue the reply to
            // this very question.
            if (onQuestion) onQuestion(text);
            // An empty queue declines: with one true queued, the first warning is accepted and a
            // second refused.
            const bool ok = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            return ok ? std::optional<QString>(QString()) : std::nullopt;
        }
        return QString();
    });
}

// The responder captured this, so it must not outlive the object.
PromptScript::~PromptScript() { Prompts::SetResponderForTesting({}); }

QStringList PromptScript::Texts() const {
    QStringList texts;
    for (const auto& s : shown) texts << s.text;
    return texts;
}

void WhenModal(std::function<void(QWidget*)> action, QWidget* expected) {
    // Runs only once events are processed, so call this before the code that opens the blocking
    // dialog.
    QTimer::singleShot(0, [action = std::move(action), expected]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || (expected != nullptr && modal != expected)) {
            WhenModal(std::move(action), expected);  // not up yet: try again on the next turn
            return;
        }
        action(modal);
    });
}

LeagueFolder::LeagueFolder(const QStringList& teamFiles) : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    for (const QString& name : teamFiles) Write(name, {});
}

// The body runs before members are destroyed, so the process has left dir_ by then.
LeagueFolder::~LeagueFolder() { QDir::setCurrent(previous_); }

QByteArray LeagueFolder::Read(const QString& name) const {
    QFile file(File(name));
    // An unopenable file reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LeagueFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(File(name));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}
