// Conversions at the edge between the data layer's byte strings and Qt's texts.
#pragma once

#include <QString>

#include <string>

// File contents and team names: one byte, one character, lossless both ways.
inline QString ToQ(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString& s) { return s.toLatin1().toStdString(); }
// Whether every character of a typed text has its byte, so that FromQ keeps it as typed rather
// than putting "?" in place of what lies beyond Latin-1.
inline bool FitsLatin1(const QString& s) {
    for (const QChar c : s) {
        if (c.unicode() > 0xFF) return false;
    }
    return true;
}

// Folder and file paths, byte for byte. The file system's names are bytes, most often UTF-8 but
// not always (a folder made under a Latin-1 locale). Valid UTF-8 becomes its characters; every
// other byte becomes one of the unpaired surrogates U+DC80 to U+DCFF, which no valid UTF-8
// gives, and PathFromQ turns each back into its byte. So a name can stand in a text field and
// still name the same file.
QString PathToQ(const std::string& bytes);
std::string PathFromQ(const QString& text);

// A path, or a message holding one, as labels, hints, lists and message boxes show it: the bytes
// that are not UTF-8 appear as the Latin-1 characters they would be (a Latin-1 "café" reads as
// such), or as U+FFFD where that would be a control character. Only for showing: the exact path
// stays in the bytes (or in the text PathToQ gave).
QString PathForDisplay(const QString& text);
inline QString PathForDisplay(const std::string& bytes) { return PathForDisplay(PathToQ(bytes)); }

// The folder chooser decodes a name that is not UTF-8 with U+FFFD in place of its odd bytes, so
// the path it returns names no folder. Such a path is matched back, folder by folder, to the one
// entry on disk whose name decodes the same way; a last part found nowhere is a file to be made,
// kept as given. A path that exists, or whose folders cannot each be matched to exactly one
// entry, comes back as the chooser gave it.
std::string ExactChosenPath(const QString& chosen);
