// Feeds any settings text to the INI reader and writer. Writing a key and reading it back gives
// the value written (for a value with no line break and no blanks around it), and every other
// key the text holds reads the same before and after the write.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ini_file.h"
#include "formats/text.h"
#include "fuzz_check.h"

using namespace slatewick;

namespace {

// A section or key name as a program gives it: letters, digits and a few inner marks.
std::string Name(FuzzedDataProvider& in) {
    static constexpr std::string_view kFixed[] = {"Directories", "directories", "Home", "TEAMS", "Teams"};
    if (in.ConsumeBool()) return std::string(kFixed[in.ConsumeIntegralInRange<size_t>(0, 4)]);
    static constexpr std::string_view kChars = "abcXYZ019_-.";
    std::string name(1, 'k');
    const size_t length = in.ConsumeIntegralInRange<size_t>(0, 6);
    for (size_t i = 0; i < length; ++i) name.push_back(kChars[in.ConsumeIntegralInRange<size_t>(0, kChars.size() - 1)]);
    return name;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Adds a name unless the list has it already in any case: every pair of names is read from the
// whole text, so a name the text repeats would only repeat the same reads.
void AddName(std::vector<std::string>* names, std::string_view name) {
    for (const std::string& n : *names) {
        if (EqualsIgnoreCase(n, name)) return;
    }
    names->emplace_back(name);
}

// Section names and key names that appear in the text: "[name]" lines and "name=" lines.
void CollectNames(std::string_view text, std::vector<std::string>* sections, std::vector<std::string>* keys) {
    size_t start = 0;
    while (start < text.size() && sections->size() + keys->size() < 24) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) AddName(sections, Trimmed(line.substr(1, close - 1)));
        } else if (const size_t eq = line.find('='); eq != std::string_view::npos) {
            AddName(keys, Trimmed(line.substr(0, eq)));
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    const std::string section = Name(in);
    const std::string key = Name(in);
    const std::string value = in.ConsumeRandomLengthString(64);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const std::string fallback = "\x01no such key";
    (void)IniReadValue(text, section, key, fallback);
    const std::string written = IniWriteValue(text, section, key, value);

    const bool oneLine = value.find_first_of("\r\n") == std::string::npos;
    const bool plainValue = oneLine && Trimmed(value) == value;
    if (plainValue) FUZZ_CHECK(IniReadValue(written, section, key, fallback) == value);
    if (!oneLine) return 0;  // a line break in a value makes new lines; the file writer refuses it

    // Every other key reads as before. Names are taken from the text and from the key written.
    std::vector<std::string> sections{section}, keys{key};
    CollectNames(text, &sections, &keys);
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            if (EqualsIgnoreCase(s, section) && EqualsIgnoreCase(k, key)) continue;
            FUZZ_CHECK(IniReadValue(written, s, k, fallback) == IniReadValue(text, s, k, fallback));
        }
    }

    // Writing the same value again changes nothing.
    if (plainValue) FUZZ_CHECK(IniWriteValue(written, section, key, value) == written);
    return 0;
}
