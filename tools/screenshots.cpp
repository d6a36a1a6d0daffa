// Takes the README's screenshots of the real windows, offscreen, with the sample league copied to
// a neutral folder, so that no machine's own path shows in them.
//   QT_QPA_PLATFORM=offscreen slatewick-screenshots LEAGUE-FOLDER OUT-FOLDER
// (LEAGUE-FOLDER: examples/league; the copy goes to /tmp/league.)
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include "app/home_form.h"
#include "app/windows.h"
#include "convert/convert_form.h"
#include "dialogs/load_form.h"
#include "schedule/schedule_form.h"
#include "series/series_form.h"

namespace {

const QString kLeague = QStringLiteral("/tmp/league");

// Picks the file in the file picker once it is up.
void PickWhenUp(const QString& name) {
    QTimer::singleShot(0, [name] {
        if (QApplication::activeModalWidget() != LoadForm) {
            PickWhenUp(name);
            return;
        }
        const auto items = LoadForm->ListBox1->findItems(name, Qt::MatchExactly);
        if (!items.isEmpty()) LoadForm->ListBox1->setCurrentItem(items.first());
        LoadForm->Button1->click();
    });
}

bool Save(QWidget* window, const QString& out) {
    QApplication::processEvents();
    if (!window->grab().save(out)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(out));
        return false;
    }
    std::printf("%s\n", qPrintable(out));
    return true;
}

// The first row whose first two columns hold these texts (blank fill ignored).
QModelIndex FindRow(const QAbstractItemModel* model, const QString& date, const QString& visitor) {
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString().trimmed() == date &&
            model->index(r, 1).data().toString().trimmed() == visitor) {
            return model->index(r, 0);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slatewick"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LEAGUE-FOLDER OUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir(kLeague).removeRecursively();
    QDir().mkpath(kLeague);
    for (const QString& name : source.entryList(QDir::Files)) {
        if (name != QLatin1String("Slatewick.ini")) QFile::copy(source.filePath(name), kLeague + '/' + name);
    }
    QDir::setCurrent(kLeague);

    CreateWindows();
    bool ok = true;
    Form1->show();
    ok &= Save(Form1, out.filePath(QStringLiteral("main_window.png")));

    // The schedule editor with the real season loaded and one date brought into the slots.
    SchForm->show();
    PickWhenUp(QStringLiteral("2019.sch"));
    SchForm->SpeedButton1->click();
    SchForm->Edit1->setText(QStringLiteral("2019"));
    const QModelIndex row = FindRow(SchForm->ListView1->model(), QStringLiteral("06/30/19"), QStringLiteral("SLN"));
    if (row.isValid()) {
        SchForm->ListView1->setCurrentIndex(row);
        SchForm->Button5->click();  // Modify: the date's games into the slots
        SchForm->ListView1->setCurrentIndex(row);
        SchForm->ListView1->scrollTo(row, QAbstractItemView::PositionAtCenter);
    }
    ok &= Save(SchForm, out.filePath(QStringLiteral("schedule_editor.png")));
    SchForm->hide();

    Form5->show();
    PickWhenUp(QStringLiteral("sample.ser"));
    Form5->SpeedButton1->click();
    ok &= Save(Form5, out.filePath(QStringLiteral("series_editor.png")));
    Form5->hide();

    Form3->show();
    PickWhenUp(QStringLiteral("2019.sch"));
    Form3->Button1->click();
    Form3->Button3->click();  // Convert
    ok &= Save(Form3, out.filePath(QStringLiteral("converter.png")));
    Form3->hide();

    DestroyWindows();
    return ok ? 0 : 1;
}
