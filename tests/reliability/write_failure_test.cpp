// Every writer of the data layer against every way a write can fail: the error names the file and
// the reason, and the folder is left exactly as it was, the earlier file byte for byte and no
// temporary file behind.
//
// Each write runs in a child process, so that a case can take on a condition the test process
// should not: the rights of an ordinary user when the tests run as root, or a file size limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/settings.h"
#include "formats/files.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "support/child_report.h"
#include "support/temp_dir.h"

using namespace slatewick;
namespace fs = std::filesystem;

namespace {

// ---- the writers -------------------------------------------------------------------------------

struct Writer {
    const char* name;
    std::string fileName;  // what the writer creates in the folder it is given
    std::string earlier;   // what an earlier write left there
    std::function<bool(const std::string& folder, std::string* error, const WriteSink* sink)> write;
};

std::vector<ScheduleGame> Season(const char* visitor) {
    std::vector<ScheduleGame> rows;
    for (int day = 1; day <= 20; ++day) {
        const std::string date = "04/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/19";
        for (int g = 0; g < 3; ++g) rows.push_back({date, visitor, "HOME" + std::to_string(g), g == 0 ? "Y" : "", ""});
    }
    return rows;
}

std::vector<Writer> Writers() {
    const std::vector<std::string> newSeries = {EditorSeriesLine({"LIONS", "BEARS", "3", "4", "", "A"}),
                                                EditorSeriesLine({"A", "B", "12", "", "5", ""})};
    const std::vector<std::string> newConverted = {ConverterSeriesLine("LIONS   ", "BEARS   ", "/n:3"),
                                                   ConverterSeriesLine("ABCDEFGH", "SEA     ", "/n:19")};
    return {
        {"schedule", "SEASON.sch", BuildScheduleBytes(Season("OLD")),
         [](const std::string& folder, std::string* error, const WriteSink* sink) {
             return WriteScheduleFile(JoinPath(folder, "SEASON.sch"), Season("NEW"), error, {}, sink);
         }},
        {"series", "SEASON.ser", JoinSeriesLines({EditorSeriesLine({"OLD", "TEAM", "2", "", "", ""})}),
         [newSeries](const std::string& folder, std::string* error, const WriteSink* sink) {
             return WriteSeriesLines(JoinPath(folder, "SEASON.ser"), newSeries, error, sink);
         }},
        {"converter", "CONVERT.ser", JoinSeriesLines({ConverterSeriesLine("OLD     ", "TEAM    ", "/n:2")}),
         [newConverted](const std::string& folder, std::string* error, const WriteSink* sink) {
             return WriteSeriesLines(JoinPath(folder, "CONVERT.ser"), newConverted, error, sink);
         }},
        {"settings", kSettingsFileName, "[Directories]\r\nHome=/old/home\r\nTeams=/old/teams\r\n",
         [](const std::string& folder, std::string* error, const WriteSink* sink) {
             return SaveTeamsFolder(folder, "/new/teams", error, sink);
         }},
    };
}

// ---- what the folder holds ---------------------------------------------------------------------

// Every entry under a folder: its kind, its permissions and, for files, its bytes.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const auto status = fs::symlink_status(e.path());
        std::string value = std::to_string(static_cast<int>(status.type())) + " " +
                            std::to_string(static_cast<unsigned>(status.permissions()));
        if (fs::is_regular_file(status)) {
            std::ifstream in(e.path(), std::ios::binary);
            value += " " + std::string(std::istreambuf_iterator<char>(in), {});
        }
        entries[e.path().lexically_relative(root).string()] = value;  // not following links: one may loop
    }
    return entries;
}

// The entries that differ between two snapshots, by name; empty when nothing changed.
std::string Changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    std::string changes;
    for (const auto& [name, value] : before) {
        const auto it = after.find(name);
        if (it == after.end()) changes += " removed " + name + ";";
        else if (it->second != value) changes += " changed " + name + ";";
    }
    for (const auto& [name, value] : after) {
        if (!before.count(name)) changes += " added " + name + ";";
    }
    return changes;
}

bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

uid_t NobodyId() {
    const passwd* pw = ::getpwnam("nobody");
    return pw ? pw->pw_uid : 65534;
}

// ---- running a write in a child ----------------------------------------------------------------

struct Outcome {
    bool ran = false;  // the child reported back
    bool ok = false;
    std::string error;
};

struct ChildSetup {
    bool asNobody = false;       // give up root for an ordinary user's rights
    rlim_t fileSizeLimit = 0;    // 0: none
};

Outcome WriteInChild(const Writer& writer, const std::string& folder, const WriteSink* sink, ChildSetup setup) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        bool ready = true;
        if (setup.asNobody) {
            const uid_t nobody = NobodyId();
            ready = ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        }
        if (setup.fileSizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
            ready = ready && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        std::string error = "child setup failed";
        const char ok = ready && writer.write(folder, &error, sink) ? '1' : '0';
        const std::string report = ok + error;
        const ssize_t written = ::write(fds[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    const auto [report, status] = AwaitChild(fds[0], pid);
    Outcome outcome;
    outcome.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !report.empty();
    if (outcome.ran) {
        outcome.ok = report[0] == '1';
        outcome.error = report.substr(1);
    }
    return outcome;
}

// ---- the failures ------------------------------------------------------------------------------

enum class Who {
    Anyone,        // the condition holds for every user
    Unprivileged,  // only an ordinary user is stopped; root runs the case as "nobody"
    Root,          // a condition only root can set up
};

// A folder "league" holding the earlier file, in a scratch folder of its own.
struct Scene {
    TempDir dir;
    std::string league;
    std::string target;
    std::vector<std::string> immutable;  // flags to take off again before the scratch folder goes
    std::vector<std::string> keepOwner;  // entries that stay root's when the folder is given away

    explicit Scene(const Writer& writer) : league(dir.File("league")), target(JoinPath(league, writer.fileName)) {
        fs::create_directory(league);
        std::ofstream(target, std::ios::binary) << writer.earlier;
        std::ofstream(JoinPath(league, "notes.txt"), std::ios::binary) << "not a folder";
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    ~Scene() {
        for (const auto& path : immutable) SetImmutable(path, false);
        fs::permissions(league, fs::perms::owner_all, fs::perm_options::add);
    }
    // Makes the folder and its entries belong to the user the child will run as.
    void GiveToChildUser(bool asNobody) const {
        if (!asNobody) return;
        const uid_t nobody = NobodyId();
        for (const auto& e : fs::recursive_directory_iterator(league)) {
            if (std::find(keepOwner.begin(), keepOwner.end(), e.path().string()) != keepOwner.end()) continue;
            EXPECT_EQ(::lchown(e.path().c_str(), nobody, nobody), 0);
        }
        EXPECT_EQ(::chown(league.c_str(), nobody, nobody), 0);
    }
};

struct Failure {
    const char* name;
    Who who;
    const char* reason;  // the system's text for the error expected
    // Sets the condition up; returns the folder to write into, or "" when it cannot be set up here.
    std::function<std::string(Scene&)> arrange;
    const WriteSink* sink = nullptr;
    rlim_t fileSizeLimit = 0;
};

// Gives the new file its permissions no more than a file system without them would.
const WriteSink kChmodFails{nullptr, [](int, unsigned) {
    errno = EPERM;
    return -1;
}};

// Writes half of what it is given, then fails as a full disk does.
const WriteSink kDiskFillsUp{[](int fd, const char* data, size_t size) {
    const size_t half = size / 2;
    if (::write(fd, data, half) != static_cast<ssize_t>(half)) return false;
    errno = ENOSPC;
    return false;
}};

std::vector<Failure> Failures() {
    return {
        {"missing folder", Who::Anyone, "No such file or directory",
         [](Scene& s) { return JoinPath(s.league, "gone"); }},
        {"folder path runs through a file", Who::Anyone, "Not a directory",
         [](Scene& s) { return JoinPath(s.league, "notes.txt"); }},
        {"read-only folder", Who::Unprivileged, "Permission denied: no new file can be made in the folder ",
         [](Scene& s) {
             fs::permissions(s.league, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                           fs::perms::others_exec);
             return s.league;
         }},
        {"immutable folder", Who::Root, "Operation not permitted",
         [](Scene& s) -> std::string {
             if (!SetImmutable(s.league, true)) return "";
             s.immutable.push_back(s.league);
             return s.league;
         }},
        {"target is a folder", Who::Anyone, "Is a directory",
         [](Scene& s) {
             fs::remove(s.target);
             fs::create_directory(s.target);
             std::ofstream(JoinPath(s.target, "inside.txt")) << "kept";
             return s.league;
         }},
        {"read-only file", Who::Unprivileged, "Permission denied",
         [](Scene& s) {
             fs::permissions(s.target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return s.league;
         }},
        {"immutable file, which cannot be replaced", Who::Root, "Operation not permitted",
         [](Scene& s) -> std::string {
             if (!SetImmutable(s.target, true)) return "";
             s.immutable.push_back(s.target);
             return s.league;
         }},
        {"target is a named pipe", Who::Anyone, "is a named pipe, not a file",
         [](Scene& s) {
             fs::remove(s.target);
             EXPECT_EQ(::mkfifo(s.target.c_str(), 0644), 0);
             return s.league;
         }},
        {"target has a second name (hard link)", Who::Anyone, "has 2 names (hard links); replacing it would part them",
         [](Scene& s) {
             fs::create_hard_link(s.target, JoinPath(s.league, "second name"));
             return s.league;
         }},
        {"target is a loop of symbolic links", Who::Anyone, "Too many levels of symbolic links",
         [](Scene& s) {
             fs::remove(s.target);
             fs::create_symlink("loop-b", s.target);
             fs::create_symlink(fs::path(s.target).filename(), JoinPath(s.league, "loop-b"));
             return s.league;
         }},
        {"owner of the file cannot be kept", Who::Unprivileged, "Operation not permitted: it belongs to user 0",
         [](Scene& s) -> std::string {
             if (::geteuid() != 0) return "";  // only root can leave the file another user's
             fs::permissions(s.target, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                           ~fs::perms::others_exec);
             s.keepOwner.push_back(s.target);  // root's, writable by all
             return s.league;
         }},
        {"permissions cannot be set", Who::Anyone, "Operation not permitted", [](Scene& s) { return s.league; },
         &kChmodFails},
        {"disk fills up mid-write", Who::Anyone, "No space left on device",
         [](Scene& s) { return s.league; }, &kDiskFillsUp},
        {"file size limit reached mid-write", Who::Anyone, "File too large",
         [](Scene& s) { return s.league; }, nullptr, 16},
    };
}

}  // namespace

TEST(WriteFailure, EveryWriterReportsTheFileAndReasonAndLeavesTheFolderAsItWas) {
    const bool root = ::geteuid() == 0;
    for (const Writer& writer : Writers()) {
        for (const Failure& failure : Failures()) {
            SCOPED_TRACE(std::string(writer.name) + ", " + failure.name);
            if (failure.who == Who::Root && !root) continue;  // only root can set it up
            Scene scene(writer);
            const std::string folder = failure.arrange(scene);
            if (folder.empty()) {
                std::printf("  [ note ] %s, %s: the file system here cannot set it up\n", writer.name, failure.name);
                continue;
            }
            const bool asNobody = failure.who == Who::Unprivileged && root;
            scene.GiveToChildUser(asNobody);
            const auto before = Snapshot(scene.dir.path());

            const Outcome outcome = WriteInChild(writer, folder, failure.sink, {asNobody, failure.fileSizeLimit});

            ASSERT_TRUE(outcome.ran);
            EXPECT_FALSE(outcome.ok);
            const std::string path = JoinPath(folder, writer.fileName);
            EXPECT_NE(outcome.error.find(path + ": " + failure.reason), std::string::npos) << outcome.error;
            // A reason that ends in "the folder " goes on with the folder's name.
            if (std::string(failure.reason).back() == ' ') {
                EXPECT_NE(outcome.error.find(failure.reason + folder), std::string::npos) << outcome.error;
            }
            if (writer.fileName == kSettingsFileName) {
                EXPECT_EQ(outcome.error.rfind("Unable to write to " + path + "\n", 0), 0u) << outcome.error;
            }
            EXPECT_EQ(Changes(before, Snapshot(scene.dir.path())), "");
        }
    }
}

// The same writers succeed once nothing stands in their way, leave nothing beside the file, and
// give the new file the permissions of the one it replaced.
TEST(WriteFailure, WritersReplaceTheFileKeepingItsPermissions) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Scene scene(writer);
        fs::permissions(scene.target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        std::string error;
        ASSERT_TRUE(writer.write(scene.league, &error, nullptr)) << error;
        EXPECT_NE(scene.dir.Read("league/" + writer.fileName), writer.earlier);
        EXPECT_EQ(fs::status(scene.target).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(scene.league)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected{writer.fileName, "notes.txt"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

// A write that replaces a file keeps what belongs to the file and not to its bytes: its owner and
// group, the symbolic link the user named it by (also one whose file is missing), and a name of
// up to 255 bytes, which the temporary name beside it must not push past the folder's limit. The
// folder is synced once the new file has its name.
TEST(WriteFailure, ReplacingKeepsOwnerLinksAndLongNamesAndSyncsTheFolder) {
    const bool root = ::geteuid() == 0;
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        std::string error;
        if (root) {
            Scene scene(writer);
            ASSERT_EQ(::chown(scene.target.c_str(), 1234, 2345), 0);
            ASSERT_TRUE(writer.write(scene.league, &error, nullptr)) << error;
            struct stat st {};
            ASSERT_EQ(::stat(scene.target.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 1234u);
            EXPECT_EQ(st.st_gid, 2345u);
            EXPECT_NE(scene.dir.Read("league/" + writer.fileName), writer.earlier);
        }
        {
            // The link stays a link; the file it names is replaced, or made when it is missing.
            for (const bool dangling : {false, true}) {
                Scene scene(writer);
                const std::string real = scene.dir.File("real");
                fs::create_directory(real);
                if (!dangling) fs::rename(scene.target, JoinPath(real, writer.fileName));
                else fs::remove(scene.target);
                fs::create_symlink("../real/" + writer.fileName, scene.target);
                ASSERT_TRUE(writer.write(scene.league, &error, nullptr)) << error;
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scene.target))) << dangling;
                EXPECT_NE(scene.dir.Read("real/" + writer.fileName), dangling ? "" : writer.earlier);
                EXPECT_FALSE(scene.dir.Read("real/" + writer.fileName).empty());
                EXPECT_EQ(fs::directory_iterator(real)->path().filename(), writer.fileName);
            }
        }
        {
            // The folder sync comes after the rename: the new bytes are in place when it runs.
            Scene scene(writer);
            std::string atSync;
            const WriteSink watchSync{nullptr, nullptr, [&](int fd) {
                std::ifstream in(scene.target, std::ios::binary);
                atSync.assign(std::istreambuf_iterator<char>(in), {});
                return ::fsync(fd);
            }};
            ASSERT_TRUE(writer.write(scene.league, &error, &watchSync)) << error;
            EXPECT_FALSE(atSync.empty());
            EXPECT_NE(atSync, writer.earlier);
        }
    }
    // Names of 249 to 255 bytes, written and replaced with no stray file.
    for (const size_t length : {249u, 252u, 255u}) {
        TempDir dir;
        const std::string name = std::string(length - 4, 'L') + ".sch";
        for (int round = 0; round < 2; ++round) {
            std::string error;
            ASSERT_TRUE(WriteScheduleFile(dir.File(name), Season(round ? "NEW" : "OLD"), &error)) << length << error;
        }
        EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
        EXPECT_EQ(dir.Read(name), BuildScheduleBytes(Season("NEW")));
    }
}

// A failed folder sync is told: the file is in place, but it may not survive a power loss.
TEST(WriteFailure, AFailedFolderSyncIsReported) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Scene scene(writer);
        const WriteSink syncFails{nullptr, nullptr, [](int) {
            errno = EIO;
            return -1;
        }};
        std::string error;
        EXPECT_FALSE(writer.write(scene.league, &error, &syncFails));
        EXPECT_NE(error.find(scene.target + ": written, but the folder " + scene.league +
                             " could not be synced (Input/output error)"),
                  std::string::npos)
            << error;
    }
}
