// The About box: name, version and build date; a click anywhere closes it.
#pragma once

#include <QDialog>

class QLabel;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

public slots:
    void FormClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

extern TForm2* Form2;

// The program's picture (widgets/app_icon.h) at any size.
QPixmap SlatewickIcon(int size);
