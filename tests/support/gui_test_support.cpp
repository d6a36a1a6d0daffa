/*
 * Lets window tests run unattended by answering prompts from queues, working modal dialogs from
 * timers, checking item models as they change and supplying a temporary working folder. A modal
 * dialog blocks the code that opens it, so WhenModal and PickInLoadForm must be called before the
 * step that shows the dialog; their timers then fire inside its event loop. StartWindows and
 * EndWindows put the shared pieces up and take them down in a fixed order.
 */
#include "support/gui_test_support.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QtTest>

#include "app/windows.h"
#include "dialogs/load_form.h"

// The responder keeps a pointer to this object, so the script must stay at one address while it is
// installed.
PromptScript::PromptScript() {
    Prompts::SetResponderForTesting([this](Prompts::Kind kind, const QString& text) -> std::optional<QString> {
        // Recorded before any answer is chosen, so onQuestion already finds its own question at
        // the end of shown.
        shown.push_back({kind, text});
        if (kind == Prompts::Kind::Folder || kind == Prompts::Kind::SaveFile || kind == Prompts::Kind::OpenFile) {
            // Saving and opening share one queue, so their answers must be queued in the order the
            // choosers will appear.
            auto& queue = kind == Prompts::Kind::Folder ? folders : files;
            if (queue.empty()) return std::nullopt;
            // Taken apart rather than copied whole: gcc 12 at -O3 takes a copied
            // optional<QString> for uninitialized (a false maybe-uninitialized).
            const bool chosen = queue.front().has_value();
            QString answer = queue.front().value_or(QString());
            queue.pop_front();
            // A queued nullopt cancels this chooser and uses up its place, which lets a test
            // cancel the first and answer the second.
            if (!chosen) return std::nullopt;
            return answer;
        }
        if (kind == Prompts::Kind::Warning) {
            // Runs before the queue is read, so the callback can still push the answer to this
            // very question.
            if (onQuestion) onQuestion(text);
            const bool ok = !answers.empty() && answers.front();
            if (!answers.empty()) answers.pop_front();
            return ok ? std::optional<QString>(QString()) : std::nullopt;
        }
        // Other kinds ask nothing: they are acknowledged without taking an entry from answers.
        return QString();
    });
}

// Removes the responder, which would otherwise be left with a pointer to a destroyed script.
PromptScript::~PromptScript() { Prompts::SetResponderForTesting({}); }

QStringList PromptScript::Texts() const {
    QStringList texts;
    for (const auto& s : shown) texts << s.text;
    return texts;
}

namespace {

QString Describe(const QWidget* widget) {
    if (widget == nullptr) return QStringLiteral("none");
    const QString name = widget->objectName();
    return QStringLiteral("%1 \"%2\"")
        .arg(name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name,
             widget->windowTitle());
}

// What a WhenModal call waits for. The awaited window is watched through a QPointer: a test that
// ends without it leaves this waiter behind, and the window may be deleted meanwhile.
struct ModalWaiter {
    std::function<void(QWidget*)> action;
    // Kept apart from expected, because a null QPointer alone could mean either that any window
    // will do or that the awaited one was deleted.
    bool anyWindow = true;
    QPointer<QWidget> expected;
    int deadlineMs = 0;
    QDeadlineTimer deadline;
};

// Each call queues one zero-timer that runs the action, queues the next attempt or fails the test.
// Returning to the event loop between attempts is what gives the dialog a chance to appear.
void Retry(ModalWaiter waiter) {
    QTimer::singleShot(0, [waiter = std::move(waiter)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        // A deleted window can no longer come, so the wait ends at once instead of running to the
        // deadline.
        const bool gone = !waiter.anyWindow && waiter.expected.isNull();
        if (!gone && modal != nullptr && (waiter.anyWindow || modal == waiter.expected)) {
            waiter.action(modal);
            return;
        }
        if (!gone && !waiter.deadline.hasExpired()) {
            Retry(std::move(waiter));  // not up yet: try again on the next turn
            return;
        }
        // Give up with a message that says what was awaited and what stands in the way, and
        // close whatever modal window is up so that the test ends instead of hanging.
        const QString awaited = waiter.anyWindow ? QStringLiteral("(any)")
                                : gone           ? QStringLiteral("(deleted before it came)")
                                                 : Describe(waiter.expected);
        const QByteArray message =
            QStringLiteral("WhenModal: the modal window %1 did not come within %2 ms; active modal window: %3")
                .arg(awaited)
                .arg(waiter.deadlineMs)
                .arg(Describe(modal))
                .toLocal8Bit();
        // Called directly because the QFAIL macro would leave the function before the window below
        // is closed.
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        if (modal != nullptr) modal->close();
    });
}

}  // namespace

bool DialogCameUp(const std::function<QWidget*()>& dialog, const std::function<void()>& press) {
    bool came = false;
    // Looks once, on the first turn of the event loop: inside the dialog's own loop if press opens
    // a modal one, otherwise in processEvents below. That call also lets the timer fire while the
    // locals it refers to still exist.
    QTimer::singleShot(0, [&came, &dialog] {
        QWidget* shown = dialog();
        if (shown != nullptr && shown->isVisible()) {
            came = true;
            shown->close();
        }
    });
    press();
    QCoreApplication::processEvents();
    return came;
}

void WhenModal(std::function<void(QWidget*)> action, QWidget* expected, int deadlineMs) {
    // The deadline counts from this call, not from the moment the dialog is opened.
    Retry({std::move(action), expected == nullptr, expected, deadlineMs, QDeadlineTimer(deadlineMs)});
}

namespace {

// Watches every widget that is shown for item views whose models have no checker yet.
class ModelCheckAttacher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            QList<QAbstractItemView*> views = widget->findChildren<QAbstractItemView*>();
            // findChildren leaves out the widget itself, so a view shown on its own has to be
            // added.
            if (auto* view = qobject_cast<QAbstractItemView*>(widget)) views << view;
            for (QAbstractItemView* view : views) {
                // The item widgets' models are Qt's own, and empty themselves while half destroyed.
                if (qobject_cast<QListWidget*>(view) || qobject_cast<QTableWidget*>(view) ||
                    qobject_cast<QTreeWidget*>(view)) {
                    continue;
                }
                Check(view->model());
            }
        }
        // The base class returns false, so the event goes on to its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    // Follows a chain of proxies down to the source model. The property marks models that have a
    // checker, so showing a view again, or a second view on the same model, adds no other.
    static void Check(QAbstractItemModel* model) {
        while (model != nullptr && !model->property("slatewickChecked").toBool()) {
            model->setProperty("slatewickChecked", true);
            // Owned by the model: it goes with it.
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
            auto* proxy = qobject_cast<QAbstractProxyModel*>(model);
            model = proxy ? proxy->sourceModel() : nullptr;
        }
    }
};

}  // namespace

void CheckEveryShownModel() {
    static ModelCheckAttacher* attacher = nullptr;
    if (attacher != nullptr) return;
    // One filter serves the whole process, and the application owns it.
    attacher = new ModelCheckAttacher(qApp);
    qApp->installEventFilter(attacher);
}

// The order matters: the checks must be in place before a first show, and the folder and script
// before the windows, whose creation may already use them.
void WindowTestSetUp::StartWindows(const QStringList& teamFiles, bool createWindows) {
    CheckEveryShownModel();
    league.emplace(teamFiles);
    prompts.emplace();
    if (createWindows) CreateWindows();
}

// Undoes StartWindows in reverse, so windows being destroyed still have the script to answer them
// and the league folder to work in.
void WindowTestSetUp::EndWindows() {
    DestroyWindows();
    prompts.reset();
    league.reset();
}

LeagueFolder::LeagueFolder(const QStringList& teamFiles) : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    for (const QString& name : teamFiles) Write(name, {});
}

// Leaves the folder before dir_, destroyed after this body, deletes it.
LeagueFolder::~LeagueFolder() { QDir::setCurrent(previous_); }

// A file that cannot be opened reads as empty, so a test cannot tell a missing file from an empty
// one by this.
QByteArray LeagueFolder::Read(const QString& name) const {
    QFile file(File(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LeagueFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(File(name));
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

UndoActions CheckedUndoActions(QWidget* editor, QAbstractItemView* list) {
    UndoActions found{editor->findChild<QAction*>(QStringLiteral("UndoAction")),
                      editor->findChild<QAction*>(QStringLiteral("RedoAction"))};
    // QVERIFY and QCOMPARE return without a value when they fail, which this function's return
    // type does not allow, hence the lambda. The test is marked as failed, but the caller still
    // gets the actions, possibly null.
    [&] {
        QVERIFY(found.undo && found.redo);
        QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(list->actions().contains(found.undo) && list->actions().contains(found.redo));
        QVERIFY(!found.undo->isEnabled() && !found.redo->isEnabled());
    }();
    return found;
}

void PressInActiveWindow(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    focus->window()->activateWindow();
    // On failure this returns to the caller without sending the key.
    QVERIFY(QTest::qWaitForWindowActive(focus->window()));
    focus->setFocus();
    QTest::keyClick(focus, key, modifiers);
}

void PickInLoadForm(const QString& name, std::function<void()> beforeOk) {
    // The captures are copies because the action runs after this function has returned.
    WhenModal([name, beforeOk](QWidget*) {
        const auto items = LoadForm->ListBox1->findItems(name, Qt::MatchExactly);
        if (items.isEmpty()) {
            QTest::mouseClick(LoadForm->Button2, Qt::LeftButton);
            return;
        }
        LoadForm->ListBox1->setCurrentItem(items.first());
        if (beforeOk) beforeOk();
        QTest::mouseClick(LoadForm->Button1, Qt::LeftButton);
    }, LoadForm);
}
