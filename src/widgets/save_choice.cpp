/*
 * Runs the save dialog and settles its answer into an exact path and a kind, without writing the
 * file. The chosen text is first turned back into bytes, then resolved against the kinds and the
 * selected filter; a cancel, a problem or a refused replacement ends with nothing.
 */
#include "widgets/save_choice.h"

#include <sys/stat.h>

#include "widgets/prompts.h"
#include "widgets/qt_text.h"

std::optional<SaveChoice> ChooseSaveTarget(QWidget* parent, const QString& title,
                                           const std::vector<slatewick::FileKind>& kinds) {
    const QString filter = QString::fromStdString(slatewick::SaveFilter(kinds));
    QString selected;
    const std::optional<QString> chosen = Prompts::ChooseSaveFile(parent, title, filter, &selected);
    if (!chosen) return std::nullopt;
    const std::string path = ExactChosenPath(*chosen);
    const slatewick::SaveTarget target =
        slatewick::ResolveSaveTarget(path, kinds, slatewick::KindOfFilter(kinds, selected.toStdString()));
    if (!target.problem.empty()) {
        Prompts::ShowError(parent, PathForDisplay(target.problem));
        return std::nullopt;
    }
    // The dialog asked about the name as typed; a name it never saw is asked about here.
    struct stat st {};
    // Only a path changed by the resolving is checked, so the user is not asked twice about the
    // same name.
    if (target.path != path && ::stat(target.path.c_str(), &st) == 0 &&
        !Prompts::AskWarning(parent, PathForDisplay(target.path) + QStringLiteral(" already exists. Replace it?"))) {
        return std::nullopt;
    }
    return SaveChoice{target.path, target.kind};
}
