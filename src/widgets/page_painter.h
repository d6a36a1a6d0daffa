// Printed pages painted: the page documents the core lays out, drawn with a QPainter on a
// printer, a print preview or an image, so that paper, preview and PDF file show one page.
#pragma once

#include <QRectF>

#include "formats/page_document.h"

class QPainter;
class QPrinter;

// Paints one page into target (device coordinates), the page's points scaled to fill it.
void PaintPage(QPainter* painter, const slatewick::Page& page, const slatewick::PageDocument& document,
               const QRectF& target);

// Sets the printer to the document's paper and prints its pages (those the printer's page range
// asks for, all when it asks for none). False when the printer could not be started.
bool PrintPages(QPrinter* printer, const slatewick::PageDocument& document);
