#include "formats/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <system_error>

#include "formats/files.h"
#include "formats/ini_file.h"

namespace slatewick {

std::string SettingsFilePath(const std::string& folder) { return JoinPath(folder, kSettingsFileName); }

std::string CurrentFolder() {
    std::string folder(256, '\0');
    for (;;) {
        if (::getcwd(folder.data(), folder.size()) != nullptr) {
            folder.resize(std::strlen(folder.c_str()));
            return folder;
        }
        if (errno != ERANGE || folder.size() > (size_t{1} << 20)) return {};
        folder.resize(folder.size() * 2);
    }
}

namespace {

// The settings steps with the file in `home`; an absent or empty Teams becomes `defaultTeams`.
StartupFolders LoadFrom(const std::string& home, const std::string& defaultTeams) {
    StartupFolders folders;
    const IniFile ini(SettingsFilePath(home));
    auto write = [&](const char* key, const std::string& value) {
        std::string error;
        if (!ini.WriteString(kDirectoriesSection, key, value, &error) && folders.error.empty()) {
            folders.error = error;
        }
    };

    folders.homeDir = ini.ReadString(kDirectoriesSection, "Home", "");
    if (folders.homeDir != home) {  // absent, empty, stale or in other capitals
        write("Home", home);
        folders.homeDir = home;
    }
    folders.teamsDir = ini.ReadString(kDirectoriesSection, "Teams", "");
    if (folders.teamsDir.empty()) {
        write("Teams", defaultTeams);
        folders.teamsDir = defaultTeams;
    }
    return folders;
}

}  // namespace

StartupFolders LoadStartupFolders(const std::string& workingDir, const std::string& fallbackDir) {
    StartupFolders folders = LoadFrom(workingDir, workingDir);
    if (folders.error.empty() || fallbackDir.empty() || fallbackDir == workingDir) return folders;
    // The working directory's settings cannot be written: keep them in the fallback folder.
    std::error_code ignored;  // a folder that cannot be made shows as the write's error below
    std::filesystem::create_directories(fallbackDir, ignored);
    return LoadFrom(fallbackDir, folders.teamsDir);
}

bool SaveTeamsFolder(const std::string& homeDir, const std::string& teamsDir, std::string* error,
                     const WriteSink* sink) {
    return IniFile(SettingsFilePath(homeDir)).WriteString(kDirectoriesSection, "Teams", teamsDir, error, sink);
}

}  // namespace slatewick
