// How a window with a game list prints its schedule and saves it as PDF: "Print..." (Ctrl+P,
// through a print preview) and "Save As PDF...", each asking first which pages: the season by
// date or one team's pocket schedule. Paper, preview and file show the same page documents.
#pragma once

#include <optional>

#include "formats/page_document.h"
#include "report/season_source.h"

class QAbstractItemView;
class QAction;
class QWidget;

struct PrintActions {
    QAction* print = nullptr;  // "PrintAction"
    QAction* pdf = nullptr;    // "PdfAction"
};

// Adds both actions to the window (their shortcuts work anywhere in it) and, when given, to a
// list's context menu.
PrintActions AddPrintActions(QWidget* window, SeasonSource source, QAbstractItemView* menuList = nullptr);

// Asks which pages to make of the rows ("PrintChoice", its choice "PrintWhat"); nothing when the
// user cancels or the list has no games (which is said).
std::optional<slatewick::PageDocument> ChooseSchedulePages(QWidget* parent, const SeasonSource& source);

// A push button of the window that triggers the action and shows its text.
class QPushButton;
QPushButton* ActionButton(QAction* action, QWidget* parent);
