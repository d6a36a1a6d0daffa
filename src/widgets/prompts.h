// Every message box and the folder chooser go through here, so tests can answer them.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Prompts {

enum class Kind { Plain, Warning, Error, Folder, SaveFile, OpenFile };

// Plain box: caption "Slatewick", no icon, OK.
void ShowMessage(QWidget* parent, const QString& text);
// Warning question: caption "Quorvik Warning", warning icon, OK and Cancel. True for OK.
bool AskWarning(QWidget* parent, const QString& text);
// Error box: caption "Slatewick", error icon, OK.
void ShowError(QWidget* parent, const QString& text);
// The platform's folder chooser. Nothing when cancelled.
std::optional<QString> ChooseFolder(QWidget* parent, const QString& title);

// The platform's chooser of a file to write, offering the filter's kinds ("CSV files (*.csv)").
// Nothing when cancelled. The kind chosen goes to selectedFilter when given (under a test
// responder, the first one offered). Saves go through ChooseSaveTarget (save_choice.h), which
// holds the name to the kinds offered.
std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                      QString* selectedFilter = nullptr);

// The platform's chooser of a file to read, in any folder. Nothing when cancelled.
std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter);

// Tests install a responder; while one is set no window is shown. It receives what would have
// been shown and returns the answer: for questions true means OK, for the folder chooser the
// chosen path (nullopt for Cancel), for the file chooser the chosen file.
using Responder = std::function<std::optional<QString>(Kind kind, const QString& text)>;
void SetResponderForTesting(Responder responder);

}  // namespace Prompts
