#include "app/home_form.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "formats/settings.h"
#include "formats/start_mode.h"
#include "builder/build_form.h"
#include "convert/convert_form.h"
#include "dialogs/about_form.h"
#include "schedule/schedule_form.h"
#include "series/series_form.h"

TForm1* Form1 = nullptr;

namespace {

// The two small buttons next to the folder caption.
QPushButton* MakeSmallButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    QPushButton* button = MakeButton(parent, QLatin1String(name), caption, geometry);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    button->setFont(font);
    return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Slatewick"));
    setFixedSize(374, 131);

    Label1 = MakeHeading(this, QStringLiteral("Label1"), QStringLiteral(".DAT File Directory:"), {8, 8});

    Label2 = new FolderLabel(this);  // a long path loses its middle; the hint has all of it
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 24, 281, 73);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setTextFormat(Qt::PlainText);

    Button3 = MakeSmallButton(this, "Button3", QStringLiteral("Change"), {112, 8, 75, 13});
    FitCaption(Label1, Button3->x() - Label1->x() - 4);
    Button4 = MakeSmallButton(this, "Button4", QStringLiteral("about editor"), {200, 8, 75, 13});
    Button1 = MakeButton(this, "Button1", QStringLiteral(".SCH Editor"), {296, 8, 75, 25});
    Button2 = MakeButton(this, "Button2", QStringLiteral(".SER Editor"), {296, 40, 75, 25});
    Button5 = MakeButton(this, "Button5", QStringLiteral(".SCH->.SER"), {296, 72, 75, 25});
    BuildButton = MakeButton(this, "BuildButton", QStringLiteral("Build Season"), {296, 104, 75, 25});
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(BuildButton, &QPushButton::clicked, this, &TForm1::BuildButtonClick);

    FormCreate();
}

void TForm1::SetTeamsDir(const std::string& dir) {
    TeamsDir = dir;
    Label2->setText(PathForDisplay(dir));
    Label2->setToolTip(PathForDisplay(dir));
    emit TeamsDirChanged(TeamsDir);
}

void TForm1::FormCreate() {
    // Where the start folder cannot be written, the settings go to the user's configuration
    // folder (~/.config/Slatewick). The working directory comes byte for byte from the system:
    // Qt's own would turn a name that is not UTF-8 into replacement characters.
    const slatewick::StartupFolders folders = slatewick::LoadStartupFolders(
        slatewick::CurrentFolder(),
        PathFromQ(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    HomeDir = folders.homeDir;
    SetTeamsDir(folders.teamsDir);
    // A failed repair is reported, and start-up goes on with the folders it has: an empty
    // folder label would point every later path at the root of the file system.
    if (!folders.error.empty()) Prompts::ShowError(nullptr, PathToQ(folders.error));

    std::vector<std::string> params;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) params.push_back(PathFromQ(args[i]));
    StartMode = PathToQ(slatewick::BuildStartMode(params));
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // First showing: the middle of the desktop.
    if (const QScreen* screen = this->screen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    // Dispatch once the window is really up, so an editor opens over a visible main window.
    QTimer::singleShot(0, this, &TForm1::FormShow);
}

void TForm1::FormShow() {
    if (StartMode.isEmpty()) return;
    if (StartMode == QLatin1String(slatewick::kScheduleSwitch)) Button1Click();
    if (StartMode == QLatin1String(slatewick::kSeriesSwitch)) Button2Click();
}

void TForm1::Button1Click() { ShowCentredModal(SchForm, this); }
void TForm1::Button2Click() { ShowCentredModal(Form5, this); }
void TForm1::Button5Click() { ShowCentredModal(Form3, this); }
void TForm1::BuildButtonClick() { ShowCentredModal(BuildForm, this); }
void TForm1::Button4Click() { ShowCentredModal(Form2, this); }

void TForm1::Button3Click() {
    if (const auto chosen = Prompts::ChooseFolder(nullptr, QStringLiteral("Select Your .DAT Folder:"))) {
        if (chosen->contains(QLatin1Char('\n')) || chosen->contains(QLatin1Char('\r'))) {
            Prompts::ShowMessage(this, QStringLiteral("A folder whose name holds a line break "
                                                      "cannot be kept in the settings file."));
        } else {
            SetTeamsDir(ExactChosenPath(QDir::toNativeSeparators(*chosen)));
        }
    }
    std::string error;
    if (!slatewick::SaveTeamsFolder(HomeDir, TeamsDir, &error)) {
        Prompts::ShowError(this, PathToQ(error));
    }
}
