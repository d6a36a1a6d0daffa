// The small value types a schedule row is made of: an 8-byte field text and a one-byte mark.
// A season holds millions of rows, so neither allocates; both read as texts wherever a text is
// wanted (std::string_view, comparisons with any string, std::string for messages).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace slatewick {

namespace field_text_detail {
// Anything that reads as a text, other than the row types themselves (which have their own
// exact overloads).
template <typename T, typename Self>
using IfText = std::enable_if_t<std::is_convertible_v<const T&, std::string_view> &&
                                    !std::is_same_v<std::decay_t<T>, Self>,
                                bool>;
}  // namespace field_text_detail

// A text of at most 8 bytes, the width of a schedule file's date and team fields. It keeps
// exactly the bytes it was given (a field read from a file keeps its blank fill, a name typed
// in keeps its own length), cut to 8, so a loaded file writes back byte for byte.
class FieldText {
public:
    static constexpr size_t kCapacity = 8;

    FieldText() = default;
    FieldText(std::string_view text) { Assign(text.data(), text.size()); }
    FieldText(const std::string& text) { Assign(text.data(), text.size()); }
    FieldText(const char* text) { Assign(text, std::strlen(text)); }
    FieldText(const char* data, size_t size) { Assign(data, size); }

    // Exactly 8 bytes, as a reader copies a field out of a record.
    void SetField8(const char* data) {
        std::memcpy(bytes_, data, kCapacity);
        size_ = kCapacity;
    }

    const char* data() const { return bytes_; }
    size_t size() const { return size_; }
    size_t length() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](size_t i) const { return bytes_[i]; }
    const char* begin() const { return bytes_; }
    const char* end() const { return bytes_ + size_; }

    std::string_view view() const { return std::string_view(bytes_, size_); }
    std::string str() const { return std::string(bytes_, size_); }
    std::string substr(size_t pos, size_t n = std::string::npos) const { return std::string(view().substr(pos, n)); }

    // Only a text that outlives the view converts implicitly; a temporary's view would dangle.
    operator std::string_view() const& { return view(); }
    operator std::string_view() const&& = delete;
    operator std::string() const { return str(); }

    void clear() { *this = FieldText(); }
    // Shortens the text, or lengthens it with blanks up to 8 bytes.
    void resize(size_t n) {
        if (n > kCapacity) n = kCapacity;
        if (n > size_) std::memset(bytes_ + size_, ' ', n - size_);
        else std::memset(bytes_ + n, 0, kCapacity - n);
        size_ = static_cast<uint8_t>(n);
    }

    // Bytes past the length are always zero, so equal texts are equal objects.
    friend bool operator==(const FieldText& a, const FieldText& b) {
        return a.size_ == b.size_ && std::memcmp(a.bytes_, b.bytes_, kCapacity) == 0;
    }
    friend bool operator!=(const FieldText& a, const FieldText& b) { return !(a == b); }
    friend bool operator<(const FieldText& a, const FieldText& b) { return a.view() < b.view(); }
    friend bool operator>(const FieldText& a, const FieldText& b) { return b < a; }
    friend bool operator<=(const FieldText& a, const FieldText& b) { return !(b < a); }
    friend bool operator>=(const FieldText& a, const FieldText& b) { return !(a < b); }

    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend bool operator==(const FieldText& a, const T& b) { return a.view() == std::string_view(b); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend bool operator==(const T& a, const FieldText& b) { return std::string_view(a) == b.view(); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend bool operator!=(const FieldText& a, const T& b) { return a.view() != std::string_view(b); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend bool operator!=(const T& a, const FieldText& b) { return std::string_view(a) != b.view(); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend bool operator<(const FieldText& a, const T& b) { return a.view() < std::string_view(b); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend bool operator<(const T& a, const FieldText& b) { return std::string_view(a) < b.view(); }

    friend std::string operator+(const FieldText& a, const FieldText& b) { return a.str().append(b.view()); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend std::string operator+(const FieldText& a, const T& b) { return a.str().append(std::string_view(b)); }
    template <typename T, field_text_detail::IfText<T, FieldText> = true>
    friend std::string operator+(const T& a, const FieldText& b) { return std::string(std::string_view(a)).append(b.view()); }
    friend std::string operator+(const FieldText& a, char b) { return a.str() + b; }
    friend std::string operator+(char a, const FieldText& b) { return a + b.str(); }

    friend std::ostream& operator<<(std::ostream& out, const FieldText& t) { return out << t.view(); }

private:
    void Assign(const char* data, size_t size) {
        size_ = static_cast<uint8_t>(size < kCapacity ? size : kCapacity);
        std::memcpy(bytes_, data, size_);
    }

    char bytes_[kCapacity] = {};
    uint8_t size_ = 0;
};

// A game's mark: "Y" when its flag is set, "2" for the double-game mark, empty for neither.
// One byte: a one-byte text is kept as it is, an empty text is no mark, and any longer text
// becomes a byte no text of ours spells, so it equals none of the marks.
class GameMark {
public:
    GameMark() = default;
    GameMark(std::string_view text) { Assign(text); }
    GameMark(const std::string& text) { Assign(text); }
    GameMark(const char* text) { Assign(text); }

    static GameMark Of(char c) {
        GameMark m;
        m.byte_ = c;
        return m;
    }

    char byte() const { return byte_; }
    bool empty() const { return byte_ == 0; }
    size_t size() const { return byte_ == 0 ? 0 : 1; }
    const char* data() const { return &byte_; }
    std::string_view view() const { return std::string_view(&byte_, size()); }
    std::string str() const { return std::string(view()); }

    operator std::string_view() const& { return view(); }
    operator std::string_view() const&& = delete;
    operator std::string() const { return str(); }

    friend bool operator==(const GameMark& a, const GameMark& b) { return a.byte_ == b.byte_; }
    friend bool operator!=(const GameMark& a, const GameMark& b) { return a.byte_ != b.byte_; }
    template <typename T, field_text_detail::IfText<T, GameMark> = true>
    friend bool operator==(const GameMark& a, const T& b) { return a.view() == std::string_view(b); }
    template <typename T, field_text_detail::IfText<T, GameMark> = true>
    friend bool operator==(const T& a, const GameMark& b) { return std::string_view(a) == b.view(); }
    template <typename T, field_text_detail::IfText<T, GameMark> = true>
    friend bool operator!=(const GameMark& a, const T& b) { return a.view() != std::string_view(b); }
    template <typename T, field_text_detail::IfText<T, GameMark> = true>
    friend bool operator!=(const T& a, const GameMark& b) { return std::string_view(a) != b.view(); }

    friend std::string operator+(const GameMark& a, const GameMark& b) { return a.str().append(b.view()); }
    template <typename T, field_text_detail::IfText<T, GameMark> = true>
    friend std::string operator+(const GameMark& a, const T& b) { return a.str().append(std::string_view(b)); }
    template <typename T, field_text_detail::IfText<T, GameMark> = true>
    friend std::string operator+(const T& a, const GameMark& b) { return std::string(std::string_view(a)).append(b.view()); }

    friend std::ostream& operator<<(std::ostream& out, const GameMark& m) { return out << m.view(); }

private:
    static constexpr char kOther = '\x7f';
    void Assign(std::string_view text) { byte_ = text.empty() ? 0 : text.size() == 1 ? text[0] : kOther; }

    char byte_ = 0;
};

}  // namespace slatewick
