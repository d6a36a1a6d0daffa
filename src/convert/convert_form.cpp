#include "convert/convert_form.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

#include "app/form_parts.h"
#include "app/home_form.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "dialogs/load_form.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "formats/series_file.h"

TForm3* Form3 = nullptr;

// The game list: one row per game to be counted. The marks stay in the rows (columns 3 and 4)
// but the list shows only the date and the two teams.
class ConverterGameModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<slatewick::ScheduleGame>& rows() const { return rows_; }

    void Clear() {
        beginResetModel();
        std::vector<slatewick::ScheduleGame>().swap(rows_);
        endResetModel();
    }

    // Moves the games into the list and leaves *more empty.
    void Append(std::vector<slatewick::ScheduleGame>* more) {
        if (more->empty()) return;
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + static_cast<int>(more->size()) - 1);
        rows_.insert(rows_.end(), std::make_move_iterator(more->begin()), std::make_move_iterator(more->end()));
        endInsertRows();
        more->clear();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const slatewick::ScheduleGame& g = rows_[static_cast<size_t>(index.row())];
        switch (index.column()) {
            case 0: return ToQ(g.date);
            case 1: return ToQ(g.visitor);
            case 2: return ToQ(g.home);
            case 3: return ToQ(g.vm);
            default: return ToQ(g.hm);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const names[] = {"Date", "Visitor", "Home", "VM", "HM"};
        return section >= 0 && section < 5 ? QString::fromLatin1(names[section]) : QVariant();
    }

private:
    std::vector<slatewick::ScheduleGame> rows_;
};

// The series list: visiting team, home team and the games text ("/n:3"), centred.
class ConvertedSeriesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<slatewick::SeriesCount>& rows() const { return rows_; }

    void Reset(std::vector<slatewick::SeriesCount> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole && index.column() == 2) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        const slatewick::SeriesCount& s = rows_[static_cast<size_t>(index.row())];
        switch (index.column()) {
            case 0: return ToQ(s.visitor);
            case 1: return ToQ(s.home);
            default: return ToQ(slatewick::SeriesGamesText(s.games));
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::TextAlignmentRole && section == 2) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        static const char* const names[] = {"Visitor", "Home", "Games"};
        return section >= 0 && section < 3 ? QString::fromLatin1(names[section]) : QVariant();
    }

private:
    std::vector<slatewick::SeriesCount> rows_;
};

namespace {

const QString kCaption = QStringLiteral("Convert .SCH to .SER");
const QString kConversionProgress = QStringLiteral("Conversion Progress:");

// While a load runs the list takes its new rows at most this often: every append makes the view
// lay out all of its rows again, which per record would cost time growing with the square of the
// file's size.
constexpr qint64 kListRefreshMs = 50;

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(kCaption);
    setFixedSize(546, 441);
    // The places of the controls are laid out for a small, narrow dialog font; a wider one
    // pushes the file-name caption past the window's edge and the byte count into the name.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    setFont(small);

    Button1 = MakeButton(this, "Button1", QStringLiteral("Load .SCH"), {8, 16, 75, 25});
    Button3 = MakeButton(this, "Button3", QStringLiteral("Convert"), {152, 16, 75, 25});
    Button4 = MakeButton(this, "Button4", QStringLiteral("Write To File"), {296, 16, 75, 25});

    Label7 = MakeLabel(this, "Label7", QStringLiteral("Filename - 8 chars max NO ext"), {392, 8});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(392, 24, 121, 21);
    Edit1->setMaxLength(8);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Progress:"), {8, 56});
    Label1->resize(190, Label1->height());  // room for the byte count of a load
    Label6 = MakeLabel(this, "Label6", QString(), {200, 56});
    Label6->resize(73, Label1->height());
    ProgressBar1 = MakeProgressBar(this, "ProgressBar1", {8, 72, 265, 8});

    Label5 = MakeLabel(this, "Label5", kConversionProgress, {296, 56});
    Label5->resize(241, Label5->height());  // room for the percentages of a write
    ProgressBar2 = MakeProgressBar(this, "ProgressBar2", {296, 72, 241, 8});

    games_ = new ConverterGameModel(this);
    series_ = new ConvertedSeriesModel(this);
    Label2 = MakeLabel(this, "Label2", QStringLiteral(".SCH File"), {8, 88});
    ListView1 = MakeReportList(this, "ListView1", games_, {8, 108, 265, 325}, {70, 85, 85});
    Label4 = MakeLabel(this, "Label4", QStringLiteral(".SER File"), {296, 88});
    ListView3 = MakeReportList(this, "ListView3", series_, {296, 108, 241, 325}, {85, 85, 45});

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
}

const std::vector<slatewick::ScheduleGame>& TForm3::GameRows() const { return games_->rows(); }
const std::vector<slatewick::SeriesCount>& TForm3::SeriesRows() const { return series_->rows(); }

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is not a new showing: it keeps its lists.
    if (!event->spontaneous()) FormShow();
}

void TForm3::FormShow() {
    games_->Clear();
    series_->Reset({});
    Edit1->clear();
    Label6->clear();
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
}

// Escape stops a running load at once and otherwise does nothing: it never closes the window.
void TForm3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Loading == 1) CancelLoading = 1;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing the window stops a running load rather than letting it go on behind a hidden window.
void TForm3::closeEvent(QCloseEvent* event) {
    if (Loading == 1) CancelLoading = 1;
    QDialog::closeEvent(event);
}

void TForm3::SetCommandsEnabled(bool enabled) {
    Button1->setEnabled(enabled);
    Button3->setEnabled(enabled);
    Button4->setEnabled(enabled);
}

void TForm3::Button1Click() {
    if (Loading == 1) return;
    CancelLoading = 0;
    Loading = 0;
    if (!LoadForm->Pick(QStringLiteral("Load Schedule File for Editing"), QStringLiteral("*.sch"))) {
        FinishLoading();
        return;
    }
    const QString file = LoadForm->SelectedFile;
    setWindowTitle(QStringLiteral("Loading ") + file + QStringLiteral("...Press ESC to Cancel"));
    Loading = 1;
    SetCommandsEnabled(false);
    games_->Clear();
    QCoreApplication::processEvents();

    Edit1->setText(PathToQ(slatewick::ShortBaseName(PathFromQ(file))));
    Label6->setText(Edit1->text());
    if (CancelLoading == 1) {
        StopLoading();
        return;
    }

    std::vector<slatewick::ScheduleGame> loaded;
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    const auto onRecord = [&](uint64_t consumed, uint64_t total) {
        Label1->setText(QStringLiteral("Loading - %1 of %2 bytes read").arg(consumed).arg(total));
        ProgressBar1->setValue(total > 0 ? static_cast<int>(consumed * 10000 / total) : 0);
        if (sinceRefresh.elapsed() >= kListRefreshMs) {
            games_->Append(&loaded);
            sinceRefresh.restart();
        }
        QCoreApplication::processEvents();
        return CancelLoading == 0;
    };
    const std::string path = slatewick::JoinPath(PathFromQ(TeamsFolder()), PathFromQ(file));
    const slatewick::ScheduleReadResult result =
        slatewick::ReadScheduleFile(path, slatewick::GameRule::Converter, &loaded, onRecord);
    if (result.stopped) {
        StopLoading();
        return;
    }
    games_->Append(&loaded);
    FinishLoading();
    // Silence would leave an empty game list under the name of a file that may hold a season.
    if (!result.opened) Prompts::ShowError(this, PathToQ(result.error));
}

void TForm3::FinishLoading() {
    CancelLoading = 0;
    Loading = 0;
    Label1->setText(QStringLiteral("Progress:"));
    setWindowTitle(kCaption);
    SetCommandsEnabled(true);
}

// A stop keeps the last byte count, the base name and the bar where they were.
void TForm3::StopLoading() {
    Edit1->clear();
    games_->Clear();
    setWindowTitle(kCaption);
    CancelLoading = 0;
    Loading = 0;
    SetCommandsEnabled(true);
}

void TForm3::Button3Click() {
    series_->Reset({});
    ProgressBar2->setValue(2500);
    std::vector<slatewick::SeriesCount> series = slatewick::GroupIntoSeries(games_->rows());
    ProgressBar2->setValue(5000);
    ProgressBar2->setValue(7500);
    series_->Reset(std::move(series));
    ProgressBar2->setValue(10000);
}

void TForm3::Button4Click() {
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        Prompts::ShowMessage(this, QStringLiteral("You need to input a file name to save to file."));
        Label5->setText(kConversionProgress);
        return;
    }
    if (!slatewick::IsPlainFileName(PathFromQ(name))) {
        Prompts::ShowMessage(this, QString::fromLatin1(slatewick::kNotAPlainFileName));
        Label5->setText(kConversionProgress);
        return;
    }
    const std::vector<slatewick::SeriesCount>& series = series_->rows();
    if (series.empty()) {
        Label5->setText(kConversionProgress);
        return;
    }

    const QString creating = QStringLiteral("Creation Progress:  Creating ") + name + QStringLiteral(".ser - ");
    size_t shownPercent = SIZE_MAX;
    const std::vector<std::string> lines = slatewick::ConverterLines(series, [&](size_t i, size_t n) {
        // Exact integer shares: 29 of 100 is 29%, which floating point would truncate to 28.
        const size_t percent = i * 100 / n;
        if (percent != shownPercent) {
            Label5->setText(creating + QString::number(percent) + QStringLiteral("% Complete"));
            shownPercent = percent;
        }
        ProgressBar2->setValue(static_cast<int>(i * 10000 / n));
    });

    const std::string path = slatewick::JoinPath(PathFromQ(TeamsFolder()), PathFromQ(name) + ".ser");
    std::string error;
    if (!slatewick::WriteSeriesLines(path, lines, &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    Label5->setText(QStringLiteral("Conversion Progress:  Creating ") + name + QStringLiteral(".ser - done."));
    Label5->setText(kConversionProgress);
}
