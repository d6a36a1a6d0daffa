// Conversions at the edge between the data layer's byte strings and Qt's texts.
#pragma once

#include <QString>

#include <string>

// File contents and team names: one byte, one character, lossless both ways.
inline QString ToQ(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString& s) { return s.toLatin1().toStdString(); }

// Folder and file paths: the platform's encoding of file names.
inline QString PathToQ(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string PathFromQ(const QString& s) { return s.toLocal8Bit().toStdString(); }

// A path as labels, hints, lists and messages show it.
inline QString PathForDisplay(const std::string& s) { return PathToQ(s); }
