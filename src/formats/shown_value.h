// Values from files and the command line as messages and tables show them: a
// hostile name must not drive the terminal, and a huge field must not flood it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slatewick {

// The most bytes of one value a message echoes.
inline constexpr size_t kShownValueBytes = 60;

// The text with every control byte (0x00 to 0x1F, 0x7F, and the two-byte UTF-8 forms of
// U+0080 to U+009F, which some terminals obey as well) written as \xNN. Nothing else changes.
std::string EscapeControls(std::string_view text);

// A value for a message: escaped as above, and cut after maxBytes (never inside a UTF-8
// sequence) with "..." and the value's whole length.
std::string ShownValue(std::string_view value, size_t maxBytes = kShownValueBytes);

}  // namespace slatewick
