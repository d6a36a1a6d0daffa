// The save dialog of every window that writes a file of one of several kinds: it offers the
// kinds, and holds the chosen name to them by the core's rule (formats/save_name.h).
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "formats/save_name.h"

class QWidget;

struct SaveChoice {
    std::string path;  // byte for byte, the chosen kind's extension added where the name had none
    size_t kind = 0;   // an index into the kinds offered
};

// Nothing when cancelled, and nothing when the name asks for a kind not offered (an error box
// says so) or adds an extension that names a file already there and the user keeps it.
std::optional<SaveChoice> ChooseSaveTarget(QWidget* parent, const QString& title,
                                           const std::vector<slatewick::FileKind>& kinds);
