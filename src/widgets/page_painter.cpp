/*
 * Draws laid-out pages with a QPainter, onto a given rectangle or onto a printer's paper.
 * PrintPages sets up the paper and the page range, then hands each page to PaintPage with the
 * whole sheet as target. PaintPage scales page units to the target and paints boxes, lines and
 * text in that order, so text lies on top.
 */
#include "widgets/page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>

namespace {

QColor Gray(double level) { return QColor::fromRgbF(level, level, level); }

}  // namespace

void PaintPage(QPainter* painter, const slatewick::Page& page, const slatewick::PageDocument& document,
               const QRectF& target) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->translate(target.topLeft());
    // The smaller ratio keeps the proportions: a 600 x 800 page in a 1200 x 1200 target is scaled
    // by 1.5, not 2. The spare room stays at the right or the bottom.
    const double scale = std::min(target.width() / document.width, target.height() / document.height);
    painter->scale(scale, scale);
    painter->fillRect(QRectF(0, 0, document.width, document.height), Qt::white);

    for (const slatewick::PageBox& box : page.boxes) {
        const QRectF rect(box.x, box.y, box.w, box.h);
        if (box.fill >= 0) painter->fillRect(rect, Gray(box.fill));
        // Zero width must be skipped here, since Qt draws a zero-width pen as a one-pixel line.
        if (box.lineWidth > 0) {
            painter->setPen(QPen(Qt::black, box.lineWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(rect);
        }
    }
    for (const slatewick::PageLine& line : page.lines) {
        painter->setPen(QPen(Gray(line.gray), line.width, Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    // A font's size is taken in the device's points and then scaled with the page: set so that
    // one unit of the page is one point.
    const QPaintDevice* device = painter->device();
    // At 96 dots per inch this is 0.75: a text of size 12 gets a 9 point font, which is 12 pixels
    // high before the page scale applies.
    const double unitsPerPoint = 72.0 / (device ? device->logicalDpiY() : 72);
    painter->setPen(Qt::black);
    for (const slatewick::PageText& text : page.texts) {
        QFont font(QStringLiteral("Helvetica"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(text.size * unitsPerPoint);
        font.setBold(text.bold);
        painter->setFont(font);
        const QString shown = QString::fromLatin1(text.text.data(), static_cast<qsizetype>(text.text.size()));
        const double measured = QFontMetricsF(font, device)
                                    .horizontalAdvance(shown);
        // The layout measured the run in the standard metrics; a wider face is squeezed into them.
        const double width = text.width > 0 ? std::min(measured, text.width) : measured;
        double x = text.x;
        // Alignment uses the squeezed width, so a run centred at 300 with width 100 starts at 250
        // even if the font measures 120.
        if (text.align == slatewick::TextAlign::Center) x -= width / 2;
        if (text.align == slatewick::TextAlign::Right) x -= width;
        painter->save();
        // The origin moves to the start of the baseline first, so the horizontal squeeze leaves
        // the run's starting point in place.
        painter->translate(x, text.y);
        if (measured > width && measured > 0) painter->scale(width / measured, 1);
        painter->drawText(QPointF(0, 0), shown);
        painter->restore();
    }
    painter->restore();
}

bool PrintPages(QPrinter* printer, const slatewick::PageDocument& document) {
    printer->setPageLayout(QPageLayout(QPageSize(QSizeF(document.width, document.height), QPageSize::Point),
                                       QPageLayout::Portrait, QMarginsF()));
    // Full page puts the origin at the paper's corner and makes the device size cover the whole
    // sheet, which the target rectangle below relies on.
    printer->setFullPage(true);
    printer->setDocName(QString::fromLatin1(document.title.data(), static_cast<qsizetype>(document.title.size())));
    QPainter painter;
    if (!painter.begin(printer)) return false;
    const int count = static_cast<int>(document.pages.size());
    int first = 1, last = count;
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        // The range is clamped to the document: pages 3 to 9 of 5 print as 3 to 5, and an end of 0
        // means the last page.
        first = std::max(1, printer->fromPage());
        last = std::min(count, printer->toPage() > 0 ? printer->toPage() : count);
    }
    for (int i = first; i <= last; ++i) {
        // Beginning the painter already opened the first sheet, so a new one is needed only
        // between pages.
        if (i > first) printer->newPage();
        PaintPage(&painter, document.pages[static_cast<size_t>(i - 1)], document,
                  QRectF(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height())));
    }
    return painter.end();
}
