// Printed pages as plain shapes: text runs, lines and boxes placed on a page in points. A page is
// laid out once, here, without a toolkit; the windows paint it and the PDF writer writes it, so
// paper, preview and file show the same page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

enum class TextAlign : uint8_t { Left, Center, Right };

// A run of single-byte text (the files' own bytes, read as Latin-1) in Helvetica or its bold
// face. x is where the alignment puts it, y its baseline, both from the page's top left corner.
// width is what the run measures in the standard font's metrics: a painter whose font runs
// wider squeezes the run into it.
struct PageText {
    double x = 0;
    double y = 0;
    std::string text;
    double size = 10;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double width = 0;
};

struct PageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
    double gray = 0;  // 0 black to 1 white
};

// A rectangle, filled with a gray (fill < 0: not filled) and outlined (lineWidth 0: not).
struct PageBox {
    double x = 0, y = 0, w = 0, h = 0;
    double fill = -1;
    double lineWidth = 0;
};

// Drawn in this order: boxes, lines, texts.
struct Page {
    std::vector<PageBox> boxes;
    std::vector<PageLine> lines;
    std::vector<PageText> texts;
};

struct PageDocument {
    double width = 612;   // US Letter, in points
    double height = 792;
    std::string title;
    std::vector<Page> pages;
};

// What the text measures in points set in Helvetica (bold: Helvetica-Bold) at this size, from the
// fonts' published metrics.
double TextWidth(std::string_view text, double size, bool bold);

// Adds a text run to the page with its width measured.
void AddText(Page* page, double x, double y, std::string text, double size, bool bold = false,
             TextAlign align = TextAlign::Left);

// The largest size up to `size` (and no smaller than `smallest`) at which the text fits the width.
double FittingSize(std::string_view text, double size, double smallest, double width, bool bold);

}  // namespace slatewick
