/*
 * Carries path bytes into QString and back without loss, and repairs paths that a chooser has
 * decoded lossily. PathToQ decodes valid UTF-8 and maps each remaining byte to a lone low
 * surrogate; PathFromQ reverses both, so the two must agree on the escape range and on what counts
 * as valid. PathForDisplay replaces the escapes for reading only. ExactChosenPath relies on the
 * same conversion, then searches the disk for names that hold U+FFFD.
 */
#include "widgets/qt_text.h"

#include <QStringList>

#include "formats/files.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool IsEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// The length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
size_t Utf8Length(const std::string& s, size_t i, char32_t* code) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    size_t n = 0;
    char32_t c = 0, least = 0;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them is a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is
        // 0xE9.
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // Refusing surrogates keeps the escapes unambiguous: ED B2 80 would decode to U+DC80, which
    // PathFromQ would turn into the single byte 0x80 instead of these three.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *code = c;
    return n;
}

// Writes the shortest form, the only one Utf8Length accepts, so a decoded sequence comes back as
// the same bytes.
void AppendUtf8(std::string* out, char32_t c) {
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

QString PathToQ(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char32_t code = 0;
        if (byte < 0x80) {
            text.append(QChar(byte));
            ++i;
        } else if (const size_t n = Utf8Length(bytes, i, &code)) {
            text.append(QString::fromUcs4(&code, 1));
            i += n;
        } else {
            // Only bytes from 0x80 up get here, so the sum stays within U+DC80 to U+DCFF; 0xE9
            // becomes U+DCE9. One byte is consumed and the next is tried afresh, so a cut-off E2
            // 82 gives two escapes.
            text.append(QChar(static_cast<char16_t>(kEscapeBase + byte)));
            ++i;
        }
    }
    return text;
}

std::string PathFromQ(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Tested before the surrogate cases: an escape is itself a lone low surrogate and would
        // otherwise end up as U+FFFD.
        if (IsEscape(c)) {
            bytes.push_back(static_cast<char>(c - kEscapeBase));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendUtf8(&bytes, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            // The low half must be skipped, as it can lie in the escape range: U+1F480 is D83D
            // DC80, and DC80 read alone would add a stray byte 0x80.
            ++i;
        } else if (QChar::isSurrogate(c)) {
            AppendUtf8(&bytes, 0xFFFD);  // a lone surrogate no path of ours holds
        } else {
            AppendUtf8(&bytes, c);
        }
    }
    return bytes;
}

QString PathForDisplay(const QString& text) {
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown[i].unicode();
        if (!IsEscape(c)) continue;
        const char16_t latin1 = c - kEscapeBase;
        shown[i] = latin1 >= 0xA0 ? QChar(latin1) : QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

// Rebuilds the path from left to right, so that each folder is looked up under the exact bytes
// already found for its parents.
std::string ExactChosenPath(const QString& chosen) {
    const std::string asGiven = PathFromQ(chosen);
    if (!chosen.contains(QChar(QChar::ReplacementCharacter)) || slatewick::PathExists(asGiven)) return asGiven;
    const QStringList parts = chosen.split(QLatin1Char(slatewick::kPathSeparator));
    std::string exact;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) exact.push_back(slatewick::kPathSeparator);
        const std::string part = PathFromQ(parts[i]);
        // An empty part comes from a leading or doubled separator and adds nothing; "/a" splits
        // into "" and "a".
        if (part.empty() || slatewick::PathExists(exact + part)) {
            exact += part;
            continue;
        }
        // The folder listed is the path so far without its last separator ("/" for the root).
        std::string folder = exact.size() > 1 ? exact.substr(0, exact.size() - 1) : exact;
        // Nothing precedes the first part of a relative path, so the current folder is listed.
        if (folder.empty()) folder = ".";
        std::string match;
        int matches = 0;
        for (const std::string& name : slatewick::ListFolder(folder, "*")) {
            if (QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) == parts[i]) {
                match = name;
                ++matches;
            }
        }
        // The last part may be a file about to be written: then it is the name as typed.
        if (matches == 0 && i == parts.size() - 1) {
            match = part;
        } else if (matches != 1) {
            // No match for a folder, or several for any part, leaves the choice open: "caf\xE8"
            // and "caf\xE9" both decode to "caf" and U+FFFD. The whole path is then given back
            // unrepaired.
            return asGiven;
        }
        exact += match;
    }
    return exact;
}
