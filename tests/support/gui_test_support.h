// Helpers for window tests: scripted answers to message boxes, and modal windows driven from a
// zero-timer once they are up.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "widgets/prompts.h"
#include "widgets/undo_actions.h"

class QAbstractItemView;

class QWidget;

// Records every message box the program would show and answers them from a queue.
class PromptScript {
public:
    PromptScript();
    ~PromptScript();

    struct Shown {
        Prompts::Kind kind;
        QString text;
    };
    std::vector<Shown> shown;

    // Answers for questions (true = OK) and the folder chooser, used in order. A question with no
    // queued answer is answered Cancel; a folder choice with none is cancelled.
    std::deque<bool> answers;
    std::deque<std::optional<QString>> folders;
    std::deque<std::optional<QString>> files;  // answers of the choosers of a file to write or to read

    // Runs during a question, before it is answered (to look at the window meanwhile).
    std::function<void(const QString&)> onQuestion;

    QStringList Texts() const;
};

// Once a modal window is active (the one given, or any when null), runs the action on it. When
// none has come by the deadline, the running test fails with a message naming the window awaited
// and the one in the way, and that one is closed so the test does not hang.
inline constexpr int kModalDeadlineMs = 30000;  // generous: sanitizer builds on a busy machine
void WhenModal(std::function<void(QWidget*)> action, QWidget* expected = nullptr,
               int deadlineMs = kModalDeadlineMs);

// Runs `press` and closes the dialog `dialog` names should it come up meanwhile: true when it
// came. For a command that must refuse before it shows its dialog.
bool DialogCameUp(const std::function<QWidget*()>& dialog, const std::function<void()>& press);

// An editor's Undo and Redo actions, found by their names; the running test fails unless both
// are there, stand in the list's context menu, and are disabled (nothing done yet).
UndoActions CheckedUndoActions(QWidget* editor, QAbstractItemView* list);

// A key pressed on the control with its window active again, as after a dialog it showed.
void PressInActiveWindow(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers);

// Chooses the named entry in the file picker as soon as it is up and presses OK; `beforeOk` runs
// with the entry chosen (to look at the picker meanwhile). A name the picker does not list is
// answered Cancel.
void PickInLoadForm(const QString& name, std::function<void()> beforeOk = {});

// A fresh folder made the working directory, with the team data files named.
class LeagueFolder {
public:
    explicit LeagueFolder(const QStringList& teamFiles = {});
    ~LeagueFolder();
    QString path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    QByteArray Read(const QString& name) const;
    void Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Puts Qt's model checks (QAbstractItemModelTester, failures reported to the running test) on
// the model of every list or table a window shows from now on (the item widgets' own models
// aside), and on the models under a proxy:
// every insert, removal, change and reset the test brings about is checked as it happens.
void CheckEveryShownModel();

// What a window test starts from, made in the test class's init() and taken down in its
// cleanup(): a league folder as the working directory (the program's start folder), scripted
// message boxes, the model checks and, unless the test first prepares the start folder, the
// program's windows.
class WindowTestSetUp {
protected:
    void StartWindows(const QStringList& teamFiles = {}, bool createWindows = true);
    void EndWindows();

    std::optional<LeagueFolder> league;
    std::optional<PromptScript> prompts;
};
