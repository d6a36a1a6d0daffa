// The settings file: the program's home folder and the team data folder, kept in
// "Slatewick.ini", section "Directories", keys "Home" and "Teams".
#pragma once

#include <string>

#include "formats/files.h"

namespace slatewick {

inline constexpr const char* kSettingsFileName = "Slatewick.ini";
inline constexpr const char* kDirectoriesSection = "Directories";

std::string SettingsFilePath(const std::string& folder);

// The working directory, byte for byte as the system gives it (a name that is not UTF-8
// included); empty when it cannot be had.
std::string CurrentFolder();

struct StartupFolders {
    std::string homeDir;
    std::string teamsDir;
    std::string error;  // the first failed write, "Unable to write to <path>..."; empty when none
};

// Reads the settings file in the working directory and repairs it: Home always becomes the
// working directory, an absent or empty Teams becomes it too. A failed write is reported in
// the result, and the folders are still filled in.
//
// When that file cannot be written (a desktop menu may start the program in / or /usr/bin) and a
// fallback folder is given (the user's configuration folder), the settings file lives there
// instead: that folder, created when missing, becomes the home folder, and Teams still defaults
// to the working directory (or to the Teams the working directory's file names). An error is then
// reported only when the fallback cannot be written either.
StartupFolders LoadStartupFolders(const std::string& workingDir, const std::string& fallbackDir = "");

// Saves the team data folder in the settings file of the home folder.
bool SaveTeamsFolder(const std::string& homeDir, const std::string& teamsDir, std::string* error,
                     const WriteSink* sink = nullptr);

}  // namespace slatewick
