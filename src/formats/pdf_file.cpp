/*
 * Measures text in the two Helvetica faces and turns a laid-out document into the bytes of a PDF
 * file. Layout code measures through TextWidth, AddText and FittingSize; the width AddText stores
 * in a run is what PageContent later uses to place centered and right-aligned text. PdfBytes
 * builds the whole file in one string, noting where each object begins, because the
 * cross-reference table at the end lists those byte positions. WritePdfFile passes the finished
 * string to the atomic writer.
 */
#include "formats/pdf_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace slatewick {

namespace {

// Advance widths in thousandths of the font size for the Windows Latin-1 codes, from the
// published metrics of Helvetica and Helvetica-Bold; 0 where the code has no character.
constexpr uint16_t kHelveticaWidths[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 578, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
constexpr uint16_t kHelveticaBoldWidths[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

}  // namespace

// Adds up the advance widths without kerning. "AV" in the regular face is 667 + 667 = 1334
// thousandths, so 13.34 points at size 10.
double TextWidth(std::string_view text, double size, bool bold) {
    const uint16_t* widths = bold ? kHelveticaBoldWidths : kHelveticaWidths;
    uint32_t total = 0;
    // Where char is signed, a byte above 0x7F would be a negative index without the cast.
    for (const char c : text) total += widths[static_cast<unsigned char>(c)];
    return total * size / 1000.0;
}

void AddText(Page* page, double x, double y, std::string text, double size, bool bold, TextAlign align) {
    PageText run;
    run.x = x;
    run.y = y;
    // Measured before the text is moved into the run; after the move there might be nothing left
    // to measure.
    run.width = TextWidth(text, size, bold);
    run.text = std::move(text);
    run.size = size;
    run.bold = bold;
    run.align = align;
    page->texts.push_back(std::move(run));
}

// Width grows in proportion to size, so one division finds the fit: text 200 points wide at size
// 10 fits 150 points at 7.5. With smallest at 8 the result is 8, and the text still overruns the
// width.
double FittingSize(std::string_view text, double size, double smallest, double width, bool bold) {
    const double natural = TextWidth(text, size, bold);
    // Text of no width returns here as well, which keeps the division below from dividing by zero.
    if (natural <= width || natural <= 0) return size;
    return std::max(smallest, size * width / natural);
}

namespace {

// A number as PDF writes it: at most two decimals, a full stop whatever the locale says.
void AppendNumber(std::string* out, double value) {
    // Rounding to whole hundredths first leaves only integer work, which no locale touches: 12.5
    // becomes 1250 and "12.5", 0.05 becomes 5 and "0.05". A value such as -0.004 rounds to 0 and
    // gets no minus sign. The value must be finite.
    long long hundredths = std::llround(value * 100);
    if (hundredths < 0) {
        out->push_back('-');
        hundredths = -hundredths;
    }
    *out += std::to_string(hundredths / 100);
    if (const long long rest = hundredths % 100; rest != 0) {
        out->push_back('.');
        out->push_back(static_cast<char>('0' + rest / 10));
        if (rest % 10 != 0) out->push_back(static_cast<char>('0' + rest % 10));
    }
}

// Each number is followed by a space, so the caller can append an operator or the next number
// directly.
void AppendNumbers(std::string* out, std::initializer_list<double> values) {
    for (const double v : values) {
        AppendNumber(out, v);
        out->push_back(' ');
    }
}

// A string literal: parentheses and backslashes escaped, every byte outside printable ASCII
// written as an octal escape, so no line end or control byte stands bare in the file.
void AppendString(std::string* out, std::string_view text) {
    out->push_back('(');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out->push_back('\\');
            out->push_back(c);
        } else if (byte < 0x20 || byte > 0x7e) {
            char octal[5];
            // All three octal digits are written, so a digit that follows in the text is not taken
            // into the escape: byte 0xE9 and then "5" gives \3515. The buffer holds those four
            // characters and the terminator, which is not appended.
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out->append(octal, 4);
        } else {
            out->push_back(c);
        }
    }
    out->push_back(')');
}

// Writes the drawing operators of one page. Shapes measure y down from the top edge while PDF
// measures up from the bottom, so each y is taken from the page height. A box is placed by its
// lower edge: with y 100 and h 50 on a 792-point page it starts at 642.
std::string PageContent(const Page& page, double height) {
    std::string out;
    for (const PageBox& box : page.boxes) {
        if (box.fill >= 0) {
            AppendNumbers(&out, {box.fill});
            out += "g ";
            AppendNumbers(&out, {box.x, height - box.y - box.h, box.w, box.h});
            out += "re f\n";
        }
        // The outline comes after the fill, which would otherwise cover the inner half of the
        // stroke.
        if (box.lineWidth > 0) {
            out += "0 G ";
            AppendNumbers(&out, {box.lineWidth});
            out += "w ";
            AppendNumbers(&out, {box.x, height - box.y - box.h, box.w, box.h});
            out += "re S\n";
        }
    }
    for (const PageLine& line : page.lines) {
        // Gray and width are set again for each line, since the stroke settings of the shape
        // before stay in force.
        AppendNumbers(&out, {line.gray});
        out += "G ";
        AppendNumbers(&out, {line.width});
        out += "w ";
        AppendNumbers(&out, {line.x1, height - line.y1});
        out += "m ";
        AppendNumbers(&out, {line.x2, height - line.y2});
        out += "l S\n";
    }
    // Text is painted in the fill color, so the gray left by the last filled box is put back to
    // black.
    if (!page.texts.empty()) out += "0 g\n";
    for (const PageText& text : page.texts) {
        double x = text.x;
        // Td wants the left end of the run. With x 300 and width 40, centered text starts at 280
        // and right-aligned text at 260. A run whose width was left at 0 would start at x itself.
        if (text.align == TextAlign::Center) x -= text.width / 2;
        else if (text.align == TextAlign::Right) x -= text.width;
        out += "BT /";
        // These names must match the font resources that PdfBytes gives each page.
        out += text.bold ? "F2 " : "F1 ";
        AppendNumbers(&out, {text.size});
        out += "Tf ";
        AppendNumbers(&out, {x, height - text.y});
        out += "Td ";
        AppendString(&out, text.text);
        out += " Tj ET\n";
    }
    return out;
}

}  // namespace

std::string PdfBytes(const PageDocument& document) {
    // Objects: 1 catalog, 2 page tree, 3 and 4 the fonts, 5 the document's information, then a
    // page and its content for each page.
    std::string out = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::vector<size_t> offsets;
    // Notes the current end of the output as the object's position, so it must be called right
    // before the object's own text is appended. Numbers count from 1, and slots from 0.
    const auto begin = [&](size_t number) {
        offsets.resize(std::max(offsets.size(), number));
        offsets[number - 1] = out.size();
        out += std::to_string(number) + " 0 obj\n";
    };
    const size_t pages = document.pages.size();
    begin(1);
    out += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    begin(2);
    out += "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [";
    // Page i is object 6 + 2i and its content the number after: three pages are 6, 8 and 10, with
    // contents 7, 9 and 11. The loop that writes the pages has to use the same numbering.
    for (size_t i = 0; i < pages; ++i) out += (i ? " " : "") + std::to_string(6 + 2 * i) + " 0 R";
    // Standing on the page tree, the size is inherited by every page, as none sets its own.
    out += "] /MediaBox [0 0 ";
    AppendNumbers(&out, {document.width, document.height});
    out += "] >>\nendobj\n";
    begin(3);
    out += "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    begin(4);
    out += "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n";
    begin(5);
    out += "<< /Producer (Slatewick) /Title ";
    AppendString(&out, document.title);
    out += " >>\nendobj\n";
    for (size_t i = 0; i < pages; ++i) {
        const size_t page = 6 + 2 * i;
        begin(page);
        out += "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
               std::to_string(page + 1) + " 0 R >>\nendobj\n";
        // Built before its object is begun, because the length has to be written ahead of the
        // stream. It counts the content's own bytes, including its last line end, but not the
        // stream keywords.
        const std::string content = PageContent(document.pages[i], document.height);
        begin(page + 1);
        out += "<< /Length " + std::to_string(content.size()) + " >>\nstream\n";
        out += content;
        out += "endstream\nendobj\n";
    }
    // Taken before the table is appended, since startxref must give the position of the word
    // "xref".
    const size_t xref = out.size();
    // The count includes entry 0, the head of the free list: two pages make 9 objects and 10
    // entries. The trailer's Size is the same number.
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char entry[21];
        // Each entry must be exactly 20 bytes, because readers find entry n by multiplying; the
        // blank before the line feed fills it up. The 21st byte is room for the terminator.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out.append(entry, 20);
    }
    out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

bool WritePdfFile(const std::string& path, const PageDocument& document, std::string* error, const WriteSink* sink) {
    return WriteFileAtomically(path, PdfBytes(document), error, sink);
}

}  // namespace slatewick
