// The settings file: the program's home folder and the team data folder, kept in
// "Slatewick.ini", section "Directories", keys "Home" and "Teams".
#pragma once

#include <string>

#include "formats/files.h"

namespace slatewick {

inline constexpr const char* kSettingsFileName = "Slatewick.ini";
inline constexpr const char* kDirectoriesSection = "Directories";

std::string SettingsFilePath(const std::string& folder);

struct StartupFolders {
    std::string homeDir;
    std::string teamsDir;
    std::string error;  // the first failed write, "Unable to write to <path>..."; empty when none
};

// Reads the settings file in the working directory and repairs it: Home always becomes the
// working directory, an absent or empty Teams becomes it too. A failed write is reported in
// the result, and the folders are still filled in.
StartupFolders LoadStartupFolders(const std::string& workingDir);

// Saves the team data folder in the settings file of the home folder.
bool SaveTeamsFolder(const std::string& homeDir, const std::string& teamsDir, std::string* error,
                     const WriteSink* sink = nullptr);

}  // namespace slatewick
