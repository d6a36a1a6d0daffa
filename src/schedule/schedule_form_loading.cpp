// The schedule editor's Load: the file read out of sight with a progress bar and the byte count,
// stopped by Escape (asked first), and the keys that reach the window for it.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include <utility>

#include "dialogs/load_form.h"
#include "editing/list_commands.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "schedule/schedule_form.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "widgets/schedule_loading.h"

using slatewick::ScheduleGame;

void TSchForm::SpeedButton1Click() {
    CancelLoading = 0;
    Loading = 0;
    if (!MayReplaceUnwritten(QStringLiteral("Load another file without writing them?"))) return;
    if (!LoadForm->Pick(this, teamsFolder_, QStringLiteral("Load Schedule File for Editing"), QStringLiteral("*.sch"))) {
        EndLoading();
        return;
    }
    // What the screen shows now comes back when the load fails, and with Undo after it succeeds.
    const slatewick::ListLabels before = Labels();
    const QString dateBefore = DateText();
    const std::string file = LoadForm->SelectedFile;
    setWindowTitle(QStringLiteral("Loading ") + PathForDisplay(file) + QStringLiteral("...Press ESC to Cancel"));
    Loading = 1;
    SetCommandsEnabled(false);
    ProgressBar1->setValue(0);
    Label1->show();
    ProgressBar1->show();
    ListView1->hide();
    ListView2->show();
    QCoreApplication::processEvents();

    Edit1->setText(PathToQ(slatewick::ShortBaseName(file)));
    SetDateText(ToQ(std::string(slatewick::kBlankDate)));
    const std::string path = slatewick::JoinPath(teamsFolder_, file);

    // The file is read into a list of its own, out of sight; the editor's list gives way to it
    // only when the whole file was read.
    std::vector<ScheduleGame> rows;
    const slatewick::ScheduleReadResult result = LoadScheduleShowingProgress(
        path, slatewick::GameRule::Editor, &rows, Label1, ProgressBar1, [this] { return CancelLoading == 0; });
    if (result.stopped) {
        // The editor empties as it would for "All"; Undo gives back the list the load would have replaced.
        ClearAllSlots();
        SetDateText(ToQ(std::string(slatewick::kBlankDate)));
        ClearList(before);
        ModifyStage = 0;
        EndLoading();
        return;
    }
    if (!result.opened) {
        ShowLabels(before);
        SetDateText(dateBefore);
        EndLoading();
        Prompts::ShowError(this, PathToQ(result.error));
        return;
    }
    const slatewick::ListLabels after = Labels();
    slatewick::EditCommand<ScheduleGame> load{{slatewick::ReplaceAllRows(edits_.Rows(), std::move(rows))}, after, true};
    edits_.Do(std::move(load), before);
    // A pending Modify named a date of the list that is gone.
    ModifyStage = 0;
    EndLoading();
}

void TSchForm::EndLoading() {
    CancelLoading = 0;
    Loading = 0;
    ListView2->hide();
    ListView1->show();
    Label1->hide();
    ProgressBar1->hide();
    SetCommandsEnabled(true);
}

void TSchForm::FormKeyUp(int key) {
    if (Loading != 1) return;
    if (key != Qt::Key_Escape) {
        CancelLoading = 0;
        return;
    }
    if (Prompts::AskWarning(this, QStringLiteral("Stop Loading?"))) {
        CancelLoading = 1;
        setWindowTitle(NewCaption());
    } else {
        CancelLoading = 0;
    }
}

// The editors close only through Close or the close box; Escape has a meaning of its own here.
void TSchForm::keyPressEvent(QKeyEvent* event) {
    if (focusWidget() == nullptr) KeyEvent(event);
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Keys reach the window itself only when no control has the focus; otherwise the controls that
// report them are watched, since some (the text fields) keep their key releases to themselves.
void TSchForm::keyReleaseEvent(QKeyEvent* event) {
    if (focusWidget() == nullptr) KeyEvent(event);
    QDialog::keyReleaseEvent(event);
}

void TSchForm::KeyEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    if (event->type() == QEvent::KeyPress) {
        if (event->key() == Qt::Key_Escape) escapeDown_ = true;
        return;
    }
    // An Escape released here after a message box took its press (answering "Stop Loading?"
    // with Escape) is not a new request: asking again would never let the user out.
    if (event->key() == Qt::Key_Escape && !std::exchange(escapeDown_, false)) return;
    FormKeyUp(event->key());
}
