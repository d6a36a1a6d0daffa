// Inputs the fuzz targets found, kept with the faults they showed so that those stay fixed.
// Where a target splits its input into several arguments, the arguments are given here decoded.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/files.h"
#include "formats/ini_file.h"
#include "formats/roster.h"
#include "formats/series_file.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

std::string Bytes(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

}  // namespace

// fuzz_short_base_name: a star in the pattern was first compared as a letter, so a name holding a
// star of its own lost the wildcard and "*" failed to match it.
TEST(FuzzFindings, StarInThePatternStaysAWildcardWhenTheNameHoldsAStar) {
    const std::string found = Bytes("2a2e6496745c0a4c494f4e532e");  // "*.d\x96t\\\nLIONS."
    EXPECT_TRUE(MatchesWildcard(found, "*"));

    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    for (const Case& c : std::vector<Case>{{"*x.dat", "*.dat", true},
                                           {"**.DAT", "*.dat", true},
                                           {"*", "*", true},
                                           {"a*b", "a*", true},
                                           {"*x.sch", "*.dat", false}}) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    }

    // A team file whose name starts with a star is a team like any other.
    TempDir dir;
    dir.Write("*STAR.dat", "");
    EXPECT_EQ(ScanTeamRoster(dir.path()), std::vector<std::string>{"*STAR"});
}

// fuzz_series_reader: a second games tag in one line was added to the first one's text instead
// of replacing it ("3" and "4" read as "34"), unlike the other tags, whose later value counts.
TEST(FuzzFindings, SecondGamesTagReplacesTheFirst) {
    const std::string found = Bytes(
        "2f763a4c494f4e532e646174202f683a42454152532e646174202f6e3a33202f76703a34202c64683a410d0a2f763a41"
        "2e666174202f683a64422e6174202f6e3a31200d0a2f763a41424344454647482e646174202f683a494a4b2f76703a33"
        "202f68703a356e3a3132202f76703a33202f68703a35200d0a2f763a582ea16174202f683a592e646174202f6e2f2032"
        "3a64683a48202f76703a33200d0a");
    // Read as one line, the text holds five games tags; the last one's text runs to its blank.
    const auto whole = ReadSeriesLine(found);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->games, " 2:dh:H");

    const auto twice = ReadSeriesLine("/v:A.dat /h:B.dat /n:3 /n:4 ");
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->games, "4");
    // What was read, written again, reads the same.
    EXPECT_EQ(ReadSeriesLine(EditorSeriesLine(*twice)), twice);
}

// fuzz_ini: a settings text ending in a lone CR got a whole CR LF appended when a key was added,
// so the last line ended in CR CR LF and its value gained a CR.
TEST(FuzzFindings, AddingAKeyAfterATrailingCarriageReturnKeepsTheLastValue) {
    const std::string text = Bytes(
        "5b44697265635151515151515151515151746f726965735d0d0a486f6d653d2f683d2ffffffffffffffffe732f6c65"
        "616775650d");  // "[DirecQ...tories]\r\nHome=/h=/\xff...\xfes/league\r"
    const std::string value = Bytes("2f686f6d652f75737365722f6c65616775fffffffffffffffe65");
    const std::string home = IniReadValue(text, "DirecQQQQQQQQQQQtories", "Home", "");
    ASSERT_EQ(home, Bytes("2f683d2ffffffffffffffffe732f6c6561677565"));

    const std::string written = IniWriteValue(text, "Directories", "Teams", value);
    EXPECT_EQ(IniReadValue(written, "DirecQQQQQQQQQQQtories", "Home", ""), home);
    EXPECT_EQ(IniReadValue(written, "Directories", "Teams", ""), value);

    // The same inside the section written to, with either kind of line break in the text.
    for (const char* eol : {"\r\n", "\n"}) {
        const std::string inSection = std::string("[Directories]") + eol + "Home=/x\r";
        const std::string out = IniWriteValue(inSection, "Directories", "Teams", "/t");
        EXPECT_EQ(IniReadValue(out, "Directories", "Home", ""), "/x") << out;
        EXPECT_EQ(IniReadValue(out, "Directories", "Teams", ""), "/t") << out;
    }
}
