/*
 * Turns raw bytes into printable text for messages: ShownValue cuts a long value first, then
 * passes the kept part through EscapeControls, which spells out control bytes through
 * AppendEscaped.
 */
#include "formats/shown_value.h"

namespace slatewick {

namespace {

void AppendEscaped(std::string* out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out->append("\\x");
    // The high four bits pick the first digit and the low four the second: 0x1B gives "1" and "B".
    out->push_back(kHex[c >> 4]);
    out->push_back(kHex[c & 0x0F]);
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            AppendEscaped(&out, c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            AppendEscaped(&out, c);
            // Stepping i here consumes the second byte, which would otherwise be copied raw on the
            // next turn.
            AppendEscaped(&out, static_cast<unsigned char>(text[++i]));
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string ShownValue(std::string_view value, size_t maxBytes) {
    if (value.size() <= maxBytes) return EscapeControls(value);
    size_t cut = maxBytes;
    // Back off to the start of a UTF-8 sequence, so no character is shown half.
    while (cut + 3 > maxBytes && cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    // Escaping after the cut means the shown part can grow to four times maxBytes.
    return EscapeControls(value.substr(0, cut)) + "... (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace slatewick
