#include "dialogs/about_form.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/form_parts.h"

TForm2* Form2 = nullptr;

QPixmap SlatewickIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // The slate: a dark rounded tile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3b, 0x47, 0x54));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    // The ball, with its two red seams.
    const QRectF ball(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
    p.setBrush(QColor(0xf7, 0xf4, 0xec));
    p.drawEllipse(ball);
    QPen seam(QColor(0xc8, 0x2a, 0x2a), qMax(1.0, s / 20));
    p.setPen(seam);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(s * 0.02, s * 0.25, s * 0.4, s * 0.5), -60 * 16, 120 * 16);
    p.drawArc(QRectF(s * 0.58, s * 0.25, s * 0.4, s * 0.5), 120 * 16, 120 * 16);
    return pixmap;
}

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
    Label1->resize(158, 23);
    Label2 = makeLabel("Label2", QStringLiteral("Version 1.1.1"), 11, false, {136, 32});
    Label3 = makeLabel("Label3", QStringLiteral("Build:  January 23, 2001"), 11, false, {104, 48});
    Label4 = makeLabel("Label4",
                       QStringLiteral("Slatewick, the season file editor, by the Slatewick team. "
                                      "Free to use, share and improve."),
                       11, false, {4, 72});
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4->setGeometry(4, 72, 293, 41);
}

void TForm2::FormClick() { close(); }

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
