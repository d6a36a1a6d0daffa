/*
 * Checks the file name rules, the wildcard matching and the atomic file writing, the last on real
 * files in a TempDir. After a write the tests look at the result, the error text, the bytes of the
 * target and the names in the folder, where a forgotten temporary would show up. Failures are
 * brought about by a failing sink, a wrong kind of target, a missing folder and missing
 * permission.
 */
#include "formats/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/temp_dir.h"

using namespace slatewick;

// Two dots alone are refused, but "..x" is an ordinary name that merely starts with them. A
// backslash is refused like a slash.
TEST(Files, PlainFileNamesStayInTheFolder) {
    for (const char* ok : {"season", "a.b", "..x", "MY TEAM"}) EXPECT_TRUE(IsPlainFileName(ok)) << ok;
    for (const char* bad : {".", "..", "a/b", "a\\b", "/etc", "../up"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

// The star may stand for nothing, so ".sch" matches, and the pattern must cover the whole name, so
// "a.sch.bak" does not.
TEST(Files, WildcardMatchesIgnoringCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    for (const Case& c : std::vector<Case>{{"A.SCH", "*.sch", true},
                                           {"a.sch.bak", "*.sch", false},
                                           {".sch", "*.sch", true},
                                           {"x.ser", "*.sch", false},
                                           {"ab.dat", "?b.DAT", true},
                                           {"sch", "*.sch", false}}) {
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
    }
}

TEST(Files, FailedWritesKeepTheOldFileAndLeaveNoTemporary) {
    TempDir dir;
    dir.Write("keep.sch", "old bytes");
    std::string error;

    // A sink that fails half-way, as a full disk would.
    const WriteSink full{[](int fd, const char* data, size_t size) {
        // Half of the bytes really reach the descriptor before the failure. errno is set after the
        // write, which could change it, because the message expected below carries its text.
        if (::write(fd, data, size / 2) < 0) return false;
        errno = ENOSPC;
        return false;
    }};
    EXPECT_FALSE(WriteFileAtomically(dir.File("keep.sch"), "new bytes that do not fit", &error, &full));
    EXPECT_NE(error.find(dir.File("keep.sch")), std::string::npos);
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;

    // The target is a folder.
    std::filesystem::create_directory(dir.File("folder.sch"));
    EXPECT_FALSE(WriteFileAtomically(dir.File("folder.sch"), "x", &error));

    // The folder is missing.
    EXPECT_FALSE(WriteFileAtomically(dir.File("missing/x.sch"), "x", &error));
    EXPECT_NE(error.find("missing/x.sch"), std::string::npos);

    EXPECT_EQ(dir.Read("keep.sch"), "old bytes");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder.sch", "keep.sch"}));

    ASSERT_TRUE(WriteFileAtomically(dir.File("keep.sch"), "new", &error)) << error;
    EXPECT_EQ(dir.Read("keep.sch"), "new");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder.sch", "keep.sch"}));
}

TEST(Files, WritesThroughALinkAndNeverReplacesADeviceOrPipe) {
    TempDir dir;
    dir.Write("real.sch", "old");
    std::filesystem::create_symlink(dir.File("real.sch"), dir.File("link.sch"));
    std::string error;
    // A rename onto the link's own path would turn the link into a plain file and leave real.sch
    // old, so the write has to reach the file the link leads to.
    ASSERT_TRUE(WriteFileAtomically(dir.File("link.sch"), "new", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.sch")));
    EXPECT_EQ(dir.Read("real.sch"), "new");

    ASSERT_EQ(::mkfifo(dir.File("pipe.sch").c_str(), 0644), 0);
    // Opening a pipe for writing can block while nobody reads it, and a rename would put a plain
    // file in its place. The call must return with an error and do neither.
    EXPECT_FALSE(WriteFileAtomically(dir.File("pipe.sch"), "x", &error));
    EXPECT_NE(error.find(dir.File("pipe.sch")), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("pipe.sch")));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.sch", "pipe.sch", "real.sch"}));
}

TEST(Files, ReadOnlyFolderRefusesTheWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    dir.Write("keep.sch", "old");
    ::chmod(dir.path().c_str(), 0555);
    std::string error;
    // EXPECT lets the test run on after a failure to the chmod below, which gives back the write
    // permission needed to remove the folder's entries.
    EXPECT_FALSE(WriteFileAtomically(dir.File("keep.sch"), "new", &error));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(dir.Read("keep.sch"), "old");
}
