/*
 * Builds a fixed-size dialog from a picture and text labels and closes it on a mouse press. A
 * press on a child widget arrives through eventFilter, one on the bare background through
 * mousePressEvent, and both lead to FormClick. The constructor therefore installs the dialog as
 * event filter on each child it makes.
 */
#include "dialogs/about_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "widgets/app_icon.h"
#include "widgets/form_parts.h"

// The version comes from the build (the CMake project's version), as the command-line tool's does.
#ifndef SLATEWICK_VERSION
#error "SLATEWICK_VERSION is set by the build"
#endif

TForm2* Form2 = nullptr;

QPixmap SlatewickIcon(int size) { return QPixmap::fromImage(SlatewickIconImage(size)); }

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About Slatewick"));
    setFixedSize(297, 125);

    auto makeLabel = [this](const char* name, const QString& text, int pixels, bool italic,
                            QPoint at) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);
        font.setBold(true);
        font.setItalic(italic);
        label->setFont(font);
        label->move(at);
        label->adjustSize();
        label->installEventFilter(this);
        return label;
    };

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SlatewickIcon(32));
    Image1->setGeometry(24, 8, 32, 32);
    Image1->installEventFilter(this);

    Label1 = makeLabel("Label1", QStringLiteral("Slatewick"), 19, true, {96, 8});
    // Replaces the size that adjustSize gave in makeLabel.
    Label1->resize(158, 23);
    // Adjacent string literals are joined at compile time, so SLATEWICK_VERSION must be a quoted
    // string, not a bare number.
    Label2 = makeLabel("Label2", QStringLiteral("Version " SLATEWICK_VERSION), 11, false, {136, 32});
    Label3 = makeLabel("Label3", QStringLiteral("Build:  January 23, 2001"), 11, false, {104, 48});
    Label4 = makeLabel("Label4",
                       QStringLiteral("Slatewick, the season file editor, by the Slatewick team. "
                                      "Free to use, share and improve."),
                       11, false, {4, 72});
    // Wrapping needs a fixed width to break at, so the geometry set below replaces the one-line
    // size makeLabel computed.
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4->setGeometry(4, 72, 293, 41);
}

void TForm2::FormClick() { close(); }

// Returning true ends the press here, so the label itself does not handle it; other events go on
// to QDialog.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        FormClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    FormClick();
}
