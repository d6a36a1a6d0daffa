// The file picker: the team data folder's entries that match a wildcard, one to choose.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QListWidget;
class QPushButton;

class TLoadForm : public QDialog {
    Q_OBJECT

public:
    explicit TLoadForm(QWidget* parent = nullptr);

    // The file's name byte for byte, as the folder lists it; kept between showings and replaced
    // only when a file is chosen.
    std::string SelectedFile;
    std::string Folder;    // the folder listed, byte for byte
    QString FilePattern;   // for example "*.sch"

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;  // the folder line, set by the caller
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // The whole calling protocol: the window asking, the folder, caption, pattern, modal showing.
    // True when a file was chosen; its name is then in SelectedFile.
    bool Pick(QWidget* opener, const std::string& folder, const QString& caption, const QString& pattern);

public slots:
    void ListBox1Click();
    void Button1Click();
    void ListBox1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

extern TLoadForm* LoadForm;
