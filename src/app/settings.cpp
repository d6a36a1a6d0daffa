/*
 * Reads and writes the two folders in the settings file, and fills both in at start-up even when
 * the file is absent or cannot be written.
 */
#include "app/settings.h"

#include "formats/files.h"
#include "formats/ini_file.h"

namespace slatewick {

std::string SettingsFilePath(const std::string& folder) { return JoinPath(folder, kSettingsFileName); }

StartupFolders LoadStartupFolders(const std::string& workingDir) {
    StartupFolders folders;
    const IniFile ini(SettingsFilePath(workingDir));
    // Both writes are tried, but only the first failure is kept, so a second one does not replace
    // its text.
    auto write = [&](const char* key, const std::string& value) {
        std::string error;
        if (!ini.WriteString(kDirectoriesSection, key, value, &error) && folders.error.empty()) {
            folders.error = error;
        }
    };

    folders.homeDir = ini.ReadString(kDirectoriesSection, "Home", "");
    // The comparison is byte for byte, so a moved program folder is rewritten on its next start.
    if (folders.homeDir != workingDir) {  // absent, empty, stale or in other capitals
        write("Home", workingDir);
        folders.homeDir = workingDir;
    }
    // A Teams entry that is not empty is taken as it stands, without a look at whether the folder
    // exists.
    folders.teamsDir = ini.ReadString(kDirectoriesSection, "Teams", "");
    if (folders.teamsDir.empty()) {
        write("Teams", workingDir);
        folders.teamsDir = workingDir;
    }
    return folders;
}

bool SaveTeamsFolder(const std::string& homeDir, const std::string& teamsDir, std::string* error,
                     const WriteSink* sink) {
    return IniFile(SettingsFilePath(homeDir)).WriteString(kDirectoriesSection, "Teams", teamsDir, error, sink);
}

}  // namespace slatewick
