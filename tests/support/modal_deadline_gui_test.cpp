// The window tests' modal helper must not hang when the window it waits for never comes. This
// test is meant to fail: CTest passes it when the failure names both windows (and it would time
// out if the helper waited for ever).
#include <QDialog>
#include <QtTest>

#include "support/gui_test_support.h"

class ModalDeadlineTest : public QObject {
    Q_OBJECT

private slots:
    void anotherModalWindowInTheWayFailsAtTheDeadline() {
        QDialog awaited;
        awaited.setObjectName(QStringLiteral("Awaited"));
        awaited.setWindowTitle(QStringLiteral("Never shown"));
        QDialog other;
        other.setObjectName(QStringLiteral("Other"));
        other.setWindowTitle(QStringLiteral("In the way"));
        bool ran = false;
        WhenModal([&](QWidget*) { ran = true; }, &awaited, 200);
        other.exec();  // returns only because the helper gives up and closes it
        QVERIFY2(!ran, "the action ran on the wrong window");
    }
};

QTEST_MAIN(ModalDeadlineTest)
#include "modal_deadline_gui_test.moc"
