// The season grid and Shift Dates driven through their keys, actions, clicks and a drag, over
// the schedule editor's own list: after every step the grid shows what the editor's list holds,
// and Ctrl+Z in either window takes a change back in both.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "app/windows.h"
#include "dialogs/load_form.h"
#include "grid/grid_form.h"
#include "grid/grid_model.h"
#include "grid/grid_view.h"
#include "grid/shift_dialog.h"
#include "report/problem_marks.h"
#include "schedule/schedule_form.h"
#include "support/gui_test_support.h"

namespace {

const QStringList kTeams = {"LIONS.dat", "BEARS.dat", "CUBS.dat", "REDS.dat", "EAGLES.dat", "HAWKS.dat"};

QByteArray Record(const QByteArray& date, const QList<QPair<QByteArray, QByteArray>>& games) {
    QByteArray record = "  " + date;
    for (const auto& [visitor, home] : games) {
        record += visitor.leftJustified(8, ' ') + home.leftJustified(8, ' ') + QByteArray(12, ' ');
    }
    return record.leftJustified(430, ' ');
}

// The season, with the league's day off on the 4th and 8th:
//   04/01-03 LIONS at BEARS     04/01-02 REDS at CUBS
//   04/05-07 EAGLES at HAWKS    04/05-07 CUBS at REDS
//   04/09-10 BEARS at CUBS
QByteArray Season() {
    QByteArray file = "D" + QByteArray(429, ' ');
    file += Record("04/01/19", {{"LIONS", "BEARS"}, {"REDS", "CUBS"}});
    file += Record("04/02/19", {{"LIONS", "BEARS"}, {"REDS", "CUBS"}});
    file += Record("04/03/19", {{"LIONS", "BEARS"}});
    file += Record("04/05/19", {{"EAGLES", "HAWKS"}, {"CUBS", "REDS"}});
    file += Record("04/06/19", {{"EAGLES", "HAWKS"}, {"CUBS", "REDS"}});
    file += Record("04/07/19", {{"EAGLES", "HAWKS"}, {"CUBS", "REDS"}});
    file += Record("04/09/19", {{"BEARS", "CUBS"}});
    file += Record("04/10/19", {{"BEARS", "CUBS"}});
    return file;
}

// The editor's list as the user sees it: "date visitor@home" for every row.
QStringList EditorRows() {
    QStringList rows;
    const QAbstractItemModel* model = SchForm->ListView1->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        rows << model->index(r, 0).data().toString() + ' ' + model->index(r, 1).data().toString().trimmed() + '@' +
                    model->index(r, 2).data().toString().trimmed();
    }
    return rows;
}

GridForm* Grid() { return SchForm->findChild<GridForm*>(QStringLiteral("GridForm")); }

// What every cell of the grid should say, worked out from the editor's list alone: for each
// team and date, "@HOME" for a game away, "VISITOR" at home.
QMap<QString, QString> Expected() {
    QMap<QString, QString> cells;
    const QAbstractItemModel* model = SchForm->ListView1->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString date = model->index(r, 0).data().toString();
        const QString v = model->index(r, 1).data().toString().trimmed(), h = model->index(r, 2).data().toString().trimmed();
        QString& away = cells[v + ' ' + date];
        away += (away.isEmpty() ? "" : " ") + QStringLiteral("@") + h;
        QString& home = cells[h + ' ' + date];
        home += (home.isEmpty() ? "" : " ") + v;
    }
    return cells;
}

// What the grid shows, in the same shape: every cell with a game, by team name and the date of
// its column (its tooltip tells the date of an empty one; a game's date is its column's).
QMap<QString, QString> Shown() {
    QMap<QString, QString> cells;
    const GridModel* model = Grid()->Model;
    for (int t = 0; t < model->rowCount(); ++t) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString text = model->index(t, c).data().toString();
            if (text.isEmpty()) continue;
            const QString team = model->headerData(t, Qt::Vertical).toString();
            const QString date = model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
            cells[team + ' ' + date] = text;
        }
    }
    return cells;
}

// A cell's whole look: its text, colours, font, mark, and what the selection and a drag add.
QString Look(const QAbstractItemModel* model, int row, int column) {
    const QModelIndex i = model->index(row, column);
    const QVariant background = i.data(Qt::BackgroundRole);
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(i.data().toString(), background.isValid() ? background.value<QBrush>().color().name() : QString())
        .arg(i.data(Qt::FontRole).value<QFont>().bold())
        .arg(!i.data(Qt::DecorationRole).value<QIcon>().isNull())
        .arg(i.data(GridModel::SelectedRole).toBool())
        .arg(i.data(GridModel::PlaceRole).toBool())
        .arg(i.data(GridModel::TargetRole).toInt());
}

QString HeaderLook(const QAbstractItemModel* model, int column) {
    const QVariant background = model->headerData(column, Qt::Horizontal, Qt::BackgroundRole);
    return model->headerData(column, Qt::Horizontal).toString() + '|' +
           (background.isValid() ? background.value<QBrush>().color().name() : QString());
}

// What the grid's view was told: every cell's look as read when the model last signalled it
// (a reset reads them all). A view draws a cell again only when told, so after every step this
// must be the cells as they are now.
class ToldCells : public QObject {
public:
    explicit ToldCells(const GridModel* model) : model_(model) {
        ReadAll();
        connect(model, &QAbstractItemModel::modelReset, this, &ToldCells::ReadAll);
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            for (int r = a.row(); r <= b.row(); ++r) {
                for (int c = a.column(); c <= b.column(); ++c) {
                    cells_[{r, c}] = Look(model_, r, c);
                    ++told;
                }
            }
        });
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
            if (o != Qt::Horizontal) return;
            for (int c = first; c <= last; ++c) headers_[c] = HeaderLook(model_, c);
        });
    }

    // The cells and date headers whose look differs from what the view was told.
    QStringList Stale() const {
        QStringList stale;
        for (int r = 0; r < model_->rowCount(); ++r) {
            for (int c = 0; c < model_->columnCount(); ++c) {
                if (cells_.value({r, c}) != Look(model_, r, c)) stale << QStringLiteral("cell %1,%2").arg(r).arg(c);
            }
        }
        for (int c = 0; c < model_->columnCount(); ++c) {
            if (headers_.value(c) != HeaderLook(model_, c)) stale << QStringLiteral("date header %1").arg(c);
        }
        return stale;
    }

    int told = 0;  // cells signalled since the last reset

private:
    void ReadAll() {
        cells_.clear();
        headers_.clear();
        for (int r = 0; r < model_->rowCount(); ++r) {
            for (int c = 0; c < model_->columnCount(); ++c) cells_[{r, c}] = Look(model_, r, c);
        }
        for (int c = 0; c < model_->columnCount(); ++c) headers_[c] = HeaderLook(model_, c);
        told = 0;
    }

    const GridModel* model_;
    QMap<QPair<int, int>, QString> cells_;
    QMap<int, QString> headers_;
};

std::unique_ptr<ToldCells> told;

// The grid shows the editor's list, and its view was told of every cell that changed.
#define AGREE()                                   \
    do {                                          \
        QTRY_COMPARE(Shown(), Expected());        \
        QCOMPARE(told->Stale(), QStringList());   \
    } while (false)

int TeamRow(const char* team) {
    const GridModel* model = Grid()->Model;
    for (int t = 0; t < model->rowCount(); ++t) {
        if (model->headerData(t, Qt::Vertical).toString() == QLatin1String(team)) return t;
    }
    return -1;
}

int Column(const char* date) {
    const GridModel* model = Grid()->Model;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() == QLatin1String(date)) return c;
    }
    return -1;
}

QPoint CellCentre(const char* team, const char* date) {
    const QModelIndex index = Grid()->Model->index(TeamRow(team), Column(date));
    Grid()->View->scrollTo(index);
    return Grid()->View->visualRect(index).center();
}

void ClickCell(const char* team, const char* date, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(Grid()->View->viewport(), Qt::LeftButton, modifiers, CellCentre(team, date));
}

QString Status() { return Grid()->findChild<QLabel*>(QStringLiteral("GridStatus"))->text(); }

void LoadSeason() {
    WhenModal([](QWidget*) {
        const auto items = LoadForm->ListBox1->findItems(QStringLiteral("season.sch"), Qt::MatchExactly);
        if (!items.isEmpty()) LoadForm->ListBox1->setCurrentItem(items.first());
        QTest::mouseClick(LoadForm->Button1, Qt::LeftButton);
    }, LoadForm);
    QTest::mouseClick(SchForm->SpeedButton1, Qt::LeftButton);
}

void OpenGrid(int rows = 13) {
    SchForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(SchForm));
    LoadSeason();
    QCOMPARE(EditorRows().size(), rows);
    SchForm->activateWindow();
    QTest::keyClick(SchForm->ListView1, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(Grid() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Grid()));
    Grid()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Grid()));
    told = std::make_unique<ToldCells>(Grid()->Model);
}

// A key pressed in the grid window, made the active one first (a dialog closed may have left
// another active).
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QApplication::activeWindow() != Grid()) {
        Grid()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), Grid());
    }
    QTest::keyClick(Grid()->View, key, modifiers);
}

// The problem marks of the editor's list as cells of the grid: for each team and date of a
// marked row, the problem text of the first such row (the list's tooltip), its icon shown.
QMap<QString, QString> EditorMarks() {
    QMap<QString, QString> marks;
    const QAbstractItemModel* model = SchForm->ListView1->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex first = model->index(r, 0);
        if (first.data(Qt::DecorationRole).value<QIcon>().isNull()) continue;
        const QString date = first.data().toString();
        for (const int column : {1, 2}) {
            const QString key = model->index(r, column).data().toString().trimmed() + ' ' + date;
            if (!marks.contains(key)) marks[key] = first.data(Qt::ToolTipRole).toString();
        }
    }
    return marks;
}

// The grid's marked cells: the marks' colour and icon, and the problem as the tooltip.
QMap<QString, QString> GridMarks() {
    QMap<QString, QString> marks;
    const GridModel* model = Grid()->Model;
    for (int t = 0; t < model->rowCount(); ++t) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex cell = model->index(t, c);
            const QVariant background = cell.data(Qt::BackgroundRole);
            if (!background.isValid() || background.value<QBrush>().color() != ProblemMarksModel::MarkColor()) continue;
            if (cell.data(Qt::DecorationRole).value<QIcon>().isNull()) continue;
            marks[model->headerData(t, Qt::Vertical).toString() + ' ' +
                  model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString()] = cell.data(Qt::ToolTipRole).toString();
        }
    }
    return marks;
}

QStringList Sorted(QStringList rows) {
    rows.sort();
    return rows;
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's model checks on every list and table these tests show.
    void initTestCase() { CheckEveryShownModel(); }
    void cleanup() {
        told.reset();
        DestroyWindows();
    }

    void gridShowsTheEditorsListAndMovesSeriesByKeys() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        QCOMPARE(Grid()->windowTitle(), QStringLiteral("Season Grid - season"));
        QCOMPARE(Grid()->View->objectName(), QStringLiteral("GridView"));
        QCOMPARE(Grid()->Model->rowCount(), 6);
        QCOMPARE(Grid()->Model->columnCount(), 10);  // 04/01 to 04/10
        QCOMPARE(Grid()->Model->index(TeamRow("BEARS"), Column("04/01/19")).data().toString(), QStringLiteral("LIONS"));
        QCOMPARE(Grid()->Model->index(TeamRow("LIONS"), Column("04/01/19")).data().toString(), QStringLiteral("@BEARS"));
        // The league's day off and the weekend are tinted, told apart.
        const QVariant off = Grid()->Model->index(TeamRow("LIONS"), Column("04/04/19")).data(Qt::BackgroundRole);
        const QVariant sunday = Grid()->Model->index(TeamRow("LIONS"), Column("04/07/19")).data(Qt::BackgroundRole);
        QVERIFY(off.isValid() && sunday.isValid() && off != sunday);
        // So are their dates in the header, as it is drawn: Saturday darker than Friday, the
        // day off darker still.
        QHeaderView* dates = Grid()->View->horizontalHeader();
        const QImage header = dates->grab().toImage();
        const auto face = [&](const char* date) {
            return QColor(header.pixel(dates->sectionViewportPosition(Column(date)) + 4, header.height() / 2)).lightness();
        };
        QVERIFY2(face("04/05/19") - face("04/06/19") >= 8 && face("04/06/19") - face("04/04/19") >= 8,
                 qPrintable(QStringLiteral("Fri %1, Sat %2, day off %3")
                                .arg(face("04/05/19"))
                                .arg(face("04/06/19"))
                                .arg(face("04/04/19"))));
        AGREE();
        const QStringList loaded = EditorRows();

        // A click selects the whole series in both teams' rows.
        ClickCell("LIONS", "04/02/19");
        for (const char* date : {"04/01/19", "04/02/19", "04/03/19"}) {
            for (const char* team : {"LIONS", "BEARS"}) {
                QVERIFY(Grid()->Model->index(TeamRow(team), Column(date)).data(GridModel::SelectedRole).toBool());
            }
        }
        QVERIFY(!Grid()->Model->index(TeamRow("REDS"), Column("04/01/19")).data(GridModel::SelectedRole).toBool());
        QCOMPARE(Status(), QStringLiteral("LIONS at BEARS, 04/01/19 to 04/03/19 (3 games)"));

        // Alt+Right: one day later, onto the league's day off.
        told->told = 0;
        Key(Qt::Key_Right, Qt::AltModifier);
        QVERIFY(EditorRows().contains("04/04/19 LIONS@BEARS"));
        QVERIFY(!EditorRows().contains("04/01/19 LIONS@BEARS"));
        AGREE();
        // The view heard of the cells the move touched, not of the whole grid: the two teams'
        // cells of 04/01 and 04/04 (their games and the selection), and the 04/04 column, a day
        // off no more.
        QVERIFY2(told->told <= 4 + 6 + 4, qPrintable(QString::number(told->told)));
        QCOMPARE(Grid()->Model->headerData(Column("04/04/19"), Qt::Horizontal, Qt::BackgroundRole).isValid(), false);
        QVERIFY(Status().startsWith("Moved LIONS at BEARS, 04/01/19 to 04/03/19 (3 games) one day later. BEARS: "));
        QVERIFY(Grid()->Model->index(TeamRow("BEARS"), Column("04/04/19")).data(GridModel::SelectedRole).toBool());

        // Alt+Shift+Right: a week later would pass the season's last date; refused, nothing changes.
        const QStringList moved = EditorRows();
        Key(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(Status(), QStringLiteral("LIONS at BEARS on 04/04/19 would move to 04/11/19, after the season's last "
                                          "date 04/10/19."));
        QCOMPARE(EditorRows(), moved);
        // Alt+Left: back on its dates (each game at the end of its date's games).
        Key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Sorted(EditorRows()), Sorted(loaded));
        const QStringList back = EditorRows();
        AGREE();

        // Undo in the grid, redo in the grid, undo in the editor: both windows follow, and the
        // rows come back exactly as they were.
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(EditorRows(), moved);
        AGREE();
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(EditorRows(), back);
        AGREE();
        SchForm->activateWindow();
        QTest::keyClick(SchForm->ListView1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(EditorRows(), moved);
        AGREE();
        QTest::keyClick(SchForm->ListView1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(EditorRows(), loaded);
        AGREE();
        QCOMPARE(Grid()->UndoAction->isEnabled(), SchForm->Undo.undo->isEnabled());
        QCOMPARE(Grid()->RedoAction->isEnabled(), SchForm->Undo.redo->isEnabled());
    }

    void swapsTwoSeriesAndRefusesWhatBreaksARule() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        const QStringList loaded = EditorRows();

        ClickCell("BEARS", "04/01/19");
        ClickCell("CUBS", "04/05/19", Qt::ShiftModifier);  // CUBS at REDS, 04/05-07
        QCOMPARE(Status(), QStringLiteral("LIONS at BEARS, 04/01/19 to 04/03/19 (3 games) and CUBS at REDS, 04/05/19 to "
                                          "04/07/19 (3 games)"));
        Key(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(Status(), QStringLiteral("CUBS would play twice on 04/01/19 (and 3 more clashes)."));
        QCOMPARE(EditorRows(), loaded);

        // A series against one of two games: not of equal length.
        ClickCell("CUBS", "04/05/19");
        ClickCell("CUBS", "04/09/19", Qt::ShiftModifier);
        Key(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(Status().startsWith("Only series of equal length swap: "));
        QCOMPARE(EditorRows(), loaded);

        // LIONS at BEARS and EAGLES at HAWKS trade dates.
        ClickCell("LIONS", "04/01/19");
        ClickCell("HAWKS", "04/06/19", Qt::ShiftModifier);
        Grid()->Swap->trigger();
        QVERIFY(Status().startsWith("Swapped LIONS at BEARS, 04/01/19 to 04/03/19 and EAGLES at HAWKS, 04/05/19 to 04/07/19."));
        for (const char* date : {"04/05/19", "04/06/19", "04/07/19"}) QVERIFY(EditorRows().contains(QString(date) + " LIONS@BEARS"));
        for (const char* date : {"04/01/19", "04/02/19", "04/03/19"}) QVERIFY(EditorRows().contains(QString(date) + " EAGLES@HAWKS"));
        AGREE();
        // The list stays in the order the file is written in: dates in order.
        QStringList dates;
        for (const QString& row : EditorRows()) dates << row.left(8);
        QStringList sorted = dates;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(dates, sorted);
        // Both series stay selected where they went.
        QVERIFY(Grid()->Model->index(TeamRow("LIONS"), Column("04/05/19")).data(GridModel::SelectedRole).toBool());
        QVERIFY(Grid()->Model->index(TeamRow("EAGLES"), Column("04/01/19")).data(GridModel::SelectedRole).toBool());
        Grid()->UndoAction->trigger();
        QCOMPARE(EditorRows(), loaded);
        AGREE();

        // A click on a team's name selects its whole season.
        const QHeaderView* names = Grid()->View->verticalHeader();
        const int row = TeamRow("CUBS");
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          QPoint(names->width() / 2, names->sectionViewportPosition(row) + names->sectionSize(row) / 2));
        QCOMPARE(Grid()->Model->Selection().Size(), size_t(3));
        QCOMPARE(Status(), QStringLiteral("CUBS: the whole season, 3 series"));
    }

    // Without a mouse: the arrow keys go to a game (its cell framed), Space picks its series,
    // Shift+Space adds a second, and the keys move and swap them.
    void theKeysAloneSelectMoveAndSwap() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        GridView* view = Grid()->View;
        QTRY_VERIFY(view->hasFocus());
        const auto keysTo = [&](const char* team, const char* date) {
            Key(Qt::Key_Home, Qt::ControlModifier);
            for (int r = 0; r < TeamRow(team); ++r) Key(Qt::Key_Down, {});
            for (int c = 0; c < Column(date); ++c) Key(Qt::Key_Right, {});
            return view->currentIndex() == Grid()->Model->index(TeamRow(team), Column(date));
        };

        QVERIFY(keysTo("LIONS", "04/02/19"));
        const QRect cell = view->visualRect(view->currentIndex());
        const QImage keysOn = view->viewport()->grab(cell).toImage();
        Key(Qt::Key_Right, {});
        QVERIFY2(view->viewport()->grab(cell).toImage() != keysOn, "the cell the keys are on looks as any other");
        Key(Qt::Key_Left, {});

        Key(Qt::Key_Space, {});
        QCOMPARE(Status(), QStringLiteral("LIONS at BEARS, 04/01/19 to 04/03/19 (3 games)"));
        QVERIFY(Grid()->Model->index(TeamRow("BEARS"), Column("04/03/19")).data(GridModel::SelectedRole).toBool());
        Key(Qt::Key_Right, Qt::AltModifier);
        QVERIFY(EditorRows().contains("04/04/19 LIONS@BEARS"));
        AGREE();

        QVERIFY(keysTo("HAWKS", "04/06/19"));
        Key(Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(Grid()->Model->Selection().Size(), size_t(2));
        Key(Qt::Key_W, Qt::ControlModifier);
        QVERIFY2(Status().startsWith("Swapped LIONS at BEARS, 04/02/19 to 04/04/19 and EAGLES at HAWKS, 04/05/19 to 04/07/19."),
                 qPrintable(Status()));
        for (const char* date : {"04/02/19", "04/03/19", "04/04/19"}) QVERIFY(EditorRows().contains(QString(date) + " EAGLES@HAWKS"));
        AGREE();
    }

    // The grid and the report are views of the editor's list: closing the editor closes them,
    // rather than leaving them on under the schedule's name with the list emptied.
    void closesWithTheEditor() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        auto* report = SchForm->findChild<QAction*>(QStringLiteral("ReportAction"));
        QVERIFY(report);
        report->trigger();
        QWidget* reportForm = SchForm->findChild<QWidget*>(QStringLiteral("ReportForm"));
        QVERIFY(reportForm && reportForm->isVisible());
        QVERIFY(Grid()->isVisible());
        SchForm->close();
        QVERIFY(!SchForm->isVisible());
        QTRY_VERIFY(!Grid()->isVisible());
        QTRY_VERIFY(!reportForm->isVisible());
        // Opened again over the next list, it shows that one.
        SchForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(SchForm));
        LoadSeason();
        SchForm->activateWindow();
        QTest::keyClick(SchForm->ListView1, Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(Grid()->isVisible());
        told = std::make_unique<ToldCells>(Grid()->Model);
        AGREE();
    }

    // A Modify's first press holds a date's games in the editor's slots until its second press
    // puts them back in place of the date's rows: a series moved onto that date meanwhile would
    // be lost. The grid and Shift Dates wait until the Modify is done.
    void waitsForAModifyUnderWayInTheEditor() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        const QStringList loaded = EditorRows();
        SchForm->ListView1->selectRow(static_cast<int>(loaded.indexOf("04/05/19 EAGLES@HAWKS")));
        SchForm->Button5->click();  // Modify: 04/05's games into the slots

        const QString waiting =
            QStringLiteral("A Modify is under way in the schedule editor: press Modify there to finish it first. Nothing was changed.");
        ClickCell("LIONS", "04/01/19");
        QVERIFY(!Grid()->MoveSelection(4));  // onto 04/05-07
        QCOMPARE(Status(), waiting);
        QCOMPARE(EditorRows(), loaded);
        QString reason;
        WhenModal([&reason](QWidget* dialog) {
            dialog->findChild<QSpinBox*>(QStringLiteral("Days"))->setValue(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ShiftButton")), Qt::LeftButton);
            reason = dialog->findChild<QLabel*>(QStringLiteral("Reason"))->text();
            static_cast<QDialog*>(dialog)->reject();
        });
        Grid()->ShiftDates->trigger();
        QCOMPARE(reason, waiting);
        QCOMPARE(EditorRows(), loaded);

        // Modify's second press, then the move: every game stays.
        SchForm->Button5->click();
        QCOMPARE(EditorRows(), loaded);
        QVERIFY(Grid()->MoveSelection(4));
        for (const char* row : {"04/05/19 LIONS@BEARS", "04/05/19 EAGLES@HAWKS", "04/05/19 CUBS@REDS"}) QVERIFY2(EditorRows().contains(row), row);
        QCOMPARE(EditorRows().size(), loaded.size());
        AGREE();
    }

    void aDragShowsWhereTheSeriesMayGoAndDropsThereOnly() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        const QStringList loaded = EditorRows();
        QWidget* cells = Grid()->View->viewport();

        ClickCell("LIONS", "04/01/19");
        // Dragged from its first date towards the 7th: refused there (BEARS play on the 9th).
        QTest::mousePress(cells, Qt::LeftButton, {}, CellCentre("LIONS", "04/01/19"));
        QTest::mouseMove(cells, CellCentre("LIONS", "04/02/19"));
        QTest::mouseMove(cells, CellCentre("LIONS", "04/07/19"));
        QCOMPARE(Status(), QStringLiteral("BEARS would play twice on 04/09/19."));
        const GridModel* model = Grid()->Model;
        QCOMPARE(model->index(TeamRow("BEARS"), Column("04/09/19")).data(GridModel::TargetRole).toInt(), -1);
        // The places it may go: a day later (onto the day off) and four (04/05-07), both rows.
        QVERIFY(model->index(TeamRow("BEARS"), Column("04/04/19")).data(GridModel::PlaceRole).toBool());
        QVERIFY(model->index(TeamRow("LIONS"), Column("04/07/19")).data(GridModel::PlaceRole).toBool());
        QVERIFY(!model->index(TeamRow("LIONS"), Column("04/10/19")).data(GridModel::PlaceRole).toBool());
        QTest::mouseRelease(cells, Qt::LeftButton, {}, CellCentre("LIONS", "04/07/19"));
        QCOMPARE(EditorRows(), loaded);
        QVERIFY(!model->index(TeamRow("BEARS"), Column("04/04/19")).data(GridModel::PlaceRole).toBool());

        QTest::mousePress(cells, Qt::LeftButton, {}, CellCentre("BEARS", "04/02/19"));
        QTest::mouseMove(cells, CellCentre("BEARS", "04/04/19"));
        QTest::mouseMove(cells, CellCentre("BEARS", "04/06/19"));
        QCOMPARE(Status(), QStringLiteral("Drop to move it 4 days later."));
        QCOMPARE(model->index(TeamRow("LIONS"), Column("04/05/19")).data(GridModel::TargetRole).toInt(), 1);
        QTest::mouseRelease(cells, Qt::LeftButton, {}, CellCentre("BEARS", "04/06/19"));
        for (const char* date : {"04/05/19", "04/06/19", "04/07/19"}) QVERIFY(EditorRows().contains(QString(date) + " LIONS@BEARS"));
        AGREE();
        SchForm->activateWindow();
        QTest::keyClick(SchForm->ListView1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(EditorRows(), loaded);
        AGREE();
    }

    // A drag let go off the cells, over the team names, the dates or out of the window below,
    // moves nothing and leaves nothing to undo, whether or not it was over a place it may go.
    void aDragLetGoOffTheCellsMovesNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("overAPlaceFirst");
        for (const char* where : {"team names", "dates", "below the window"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, from a place").arg(QLatin1String(where))))
                << QString::fromLatin1(where) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, straight out").arg(QLatin1String(where))))
                << QString::fromLatin1(where) << false;
        }
    }

    void aDragLetGoOffTheCellsMovesNothing() {
        QFETCH(QString, where);
        QFETCH(bool, overAPlaceFirst);
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        const QStringList loaded = EditorRows();
        QWidget* cells = Grid()->View->viewport();

        ClickCell("BEARS", "04/02/19");
        const QPoint from = CellCentre("BEARS", "04/02/19");
        const QPoint place = CellCentre("BEARS", "04/06/19");
        const QPoint off = where == QLatin1String("team names") ? QPoint(-10, place.y())
                           : where == QLatin1String("dates")    ? QPoint(place.x(), -5)
                                                                : QPoint(place.x(), Grid()->height() + 40);
        QTest::mousePress(cells, Qt::LeftButton, {}, from);
        if (overAPlaceFirst) {
            QTest::mouseMove(cells, CellCentre("BEARS", "04/04/19"));
            QTest::mouseMove(cells, place);
            QCOMPARE(Status(), QStringLiteral("Drop to move it 4 days later."));
        }
        QTest::mouseMove(cells, off);
        QCOMPARE(Status(), overAPlaceFirst ? QStringLiteral("Let go here and nothing moves.")
                                           : QStringLiteral("The dashed frames show where the selection may go."));
        const GridModel* model = Grid()->Model;
        QCOMPARE(model->index(TeamRow("LIONS"), Column("04/06/19")).data(GridModel::TargetRole).toInt(), 0);
        QTest::mouseRelease(cells, Qt::LeftButton, {}, off);
        QCOMPARE(EditorRows(), loaded);
        QVERIFY(!SchForm->Edits().HasUnwrittenChanges());  // no step after the Load
        QCOMPARE(Status(), QStringLiteral("Nothing moved."));
        QVERIFY(!model->index(TeamRow("BEARS"), Column("04/04/19")).data(GridModel::PlaceRole).toBool());
        AGREE();
    }

    void aProblemsCellsAreMarkedAsInTheEditorsList() {
        LeagueFolder league(kTeams);
        // LIONS twice on 04/03: at BEARS, and at home to REDS.
        QByteArray season = Season();
        season.replace(Record("04/03/19", {{"LIONS", "BEARS"}}), Record("04/03/19", {{"LIONS", "BEARS"}, {"REDS", "LIONS"}}));
        league.Write("season.sch", season);
        PromptScript prompts;
        CreateWindows();
        OpenGrid(14);
        QTRY_VERIFY(EditorMarks().contains("LIONS 04/03/19"));
        QTRY_COMPARE(GridMarks(), EditorMarks());
        AGREE();

        // REDS at LIONS moved onto the day off: the clash and its marks are gone in both windows;
        // Ctrl+Z brings them back in both.
        ClickCell("REDS", "04/03/19");
        Key(Qt::Key_Right, Qt::AltModifier);
        QVERIFY(EditorRows().contains("04/04/19 REDS@LIONS"));
        QTRY_VERIFY(!EditorMarks().contains("LIONS 04/03/19"));
        QTRY_COMPARE(GridMarks(), EditorMarks());
        AGREE();
        Key(Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(EditorMarks().contains("LIONS 04/03/19"));
        QTRY_COMPARE(GridMarks(), EditorMarks());
        AGREE();
    }

    void zoomsWithTheKeysAndTheWheel() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        const int width = Grid()->View->horizontalHeader()->defaultSectionSize();
        Key(Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(Grid()->View->ZoomLevel(), 1);
        QVERIFY(Grid()->View->horizontalHeader()->defaultSectionSize() > width);
        Key(Qt::Key_Minus, Qt::ControlModifier);
        Key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(Grid()->View->ZoomLevel(), -1);
        QWheelEvent wheel(QPointF(20, 20), Grid()->View->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Grid()->View->viewport(), &wheel);
        QCOMPARE(Grid()->View->ZoomLevel(), 0);
        QCOMPARE(Grid()->View->horizontalHeader()->defaultSectionSize(), width);
    }

    void shiftDatesMovesThePartAskedForOrSaysWhyNot() {
        LeagueFolder league(kTeams);
        league.Write("season.sch", Season());
        PromptScript prompts;
        CreateWindows();
        OpenGrid();
        const QStringList loaded = EditorRows();
        auto* shift = SchForm->findChild<QAction*>(QStringLiteral("ShiftAction"));
        QVERIFY(shift && SchForm->ListView1->actions().contains(shift));
        QVERIFY(SchForm->ListView1->actions().contains(SchForm->findChild<QAction*>(QStringLiteral("GridAction"))));

        // Refused: a date a two-digit year cannot hold. The dialog says why and stays.
        QString reason;
        WhenModal([&reason](QWidget* dialog) {
            dialog->findChild<QSpinBox*>(QStringLiteral("Days"))->setValue(-20000);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ShiftButton")), Qt::LeftButton);
            reason = dialog->findChild<QLabel*>(QStringLiteral("Reason"))->text();
            static_cast<QDialog*>(dialog)->reject();
        });
        shift->trigger();
        QCOMPARE(reason, QStringLiteral("LIONS at BEARS on 04/01/19 would move before 01/01/69, the first date a two-digit "
                                        "year can hold (1969), and so would 12 more games."));
        QCOMPARE(EditorRows(), loaded);

        // From 04/09/19 on, to start on 04/13/19 with weekdays kept: four days, rounded to a week.
        bool toChecked = false;
        WhenModal([&toChecked](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("FromDate")), QStringLiteral("04/09/19"));
            auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("StartDate"));
            start->clear();
            QTest::keyClicks(start, QStringLiteral("04/13/19"));
            toChecked = dialog->findChild<QRadioButton*>(QStringLiteral("ToDate"))->isChecked();
            dialog->findChild<QCheckBox*>(QStringLiteral("KeepWeekdays"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ShiftButton")), Qt::LeftButton);
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();  // refused: the test fails below
        });
        shift->trigger();
        QVERIFY(toChecked);  // typing a start date chose "To start on"
        QCOMPARE(EditorRows().mid(11), QStringList({"04/16/19 BEARS@CUBS", "04/17/19 BEARS@CUBS"}));
        QCOMPARE(EditorRows().mid(0, 11), loaded.mid(0, 11));
        AGREE();
        QCOMPARE(Grid()->Model->columnCount(), 17);

        // The grid's own Shift Dates, and Ctrl+Z there undoes it.
        WhenModal([](QWidget* dialog) {
            dialog->findChild<QSpinBox*>(QStringLiteral("Days"))->setValue(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ShiftButton")), Qt::LeftButton);
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();  // refused: the test fails below
        });
        Grid()->ShiftDates->trigger();
        QCOMPARE(Status(), QStringLiteral("13 games moved one day later."));
        QCOMPARE(EditorRows().first(), QStringLiteral("04/02/19 LIONS@BEARS"));
        AGREE();
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(EditorRows(), loaded);
        AGREE();
    }
};

QTEST_MAIN(GridTest)
#include "grid_gui_test.moc"
