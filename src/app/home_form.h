// The main window: the team data folder, the "Change" button and the buttons that open the
// other windows.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The folders byte for byte, as the file system names them; the label only shows TeamsDir.
    std::string HomeDir;
    std::string TeamsDir;
    QString StartMode;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;  // the team data folder as it can be shown
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* BuildButton = nullptr;  // "Build Season"

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void BuildButtonClick();

signals:
    // The team data folder was chosen anew; every window that works in it follows.
    void TeamsDirChanged(const std::string& folder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void SetTeamsDir(const std::string& dir);

    bool shownOnce_ = false;
};

extern TForm1* Form1;
