// The file a save writes, from the name chosen in a save dialog and the kind of file chosen
// there. One rule for every window that saves: a name without an extension gets the chosen
// kind's, a name whose extension is one of the kinds offered is saved as that kind (whatever kind
// was chosen), and a name asking for a kind not offered ("chart.jpg" where PNG and SVG are) is
// refused rather than saved as something its name does not say.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

struct FileKind {
    std::string name;       // as the dialog lists it: "PNG pictures"
    std::string extension;  // without the full stop, in lower case: "png"
};

// The dialog's filter text of the kinds: "PNG pictures (*.png);;SVG drawings (*.svg)".
std::string SaveFilter(const std::vector<FileKind>& kinds);
// The kind whose filter text (one part of SaveFilter's) this is; 0 when none is.
size_t KindOfFilter(const std::vector<FileKind>& kinds, std::string_view filter);

struct SaveTarget {
    std::string path;     // the file to write
    size_t kind = 0;      // what to write into it, an index into the kinds
    std::string problem;  // why nothing may be written; when set, path and kind mean nothing
};

// The extension is what follows the last full stop of the name's last part when it is one to
// five letters (a name like "week.12" has none); letter case is ignored. A trailing full stop
// is dropped before the chosen kind's extension is added.
SaveTarget ResolveSaveTarget(std::string_view chosen, const std::vector<FileKind>& kinds, size_t chosenKind);

}  // namespace slatewick
