// The rename-team dialog: which name to replace ("From") and by what ("To").
#pragma once

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

    int Confirmed = 0;  // 1 when the latest showing ended with OK

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // "From": choice only
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox2 = nullptr;  // "To": chosen or typed, at most 8 characters
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TForm4* Form4;

// Asks which team to rename, offering the old names and the roster, for the editor given as
// parent. True with both names when the user confirmed; a new name that is not a team name
// (blank, too long, a full stop, a control byte) is refused with a message naming the reason.
bool AskTeamRename(QWidget* parent, const std::vector<std::string>& oldNames, const std::vector<std::string>& roster,
                   std::string* oldName, std::string* newName);
