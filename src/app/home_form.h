// The main window: the team data folder, the "Change" button and the buttons that open the
// other windows.
#pragma once

#include <QString>
#include <QWidget>

class QDialog;
class QLabel;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    QString HomeDir;
    QString TeamsDir;
    QString StartMode;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;  // the team data folder; every window reads it from here
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* BuildButton = nullptr;  // "Build Season"

    // Shows a window modally, centred on this one.
    void ShowCentredModal(QDialog* window);

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void BuildButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void SetTeamsDir(const QString& dir);

    bool shownOnce_ = false;
};

extern TForm1* Form1;

// The team data folder as the main window's folder label shows it.
QString TeamsFolder();
