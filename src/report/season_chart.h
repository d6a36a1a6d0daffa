// The season drawn for the report's Calendar tab: games per date above one strip per team, each
// strip showing the team's home dates, away dates and off days.
#pragma once

#include "report/season_analysis.h"

class QChartView;

// Fills the two charts anew (each a QChartView with its QChart) from the analysis; the plots share
// their left edge, so a date stands at one place in both.
void FillSeasonChart(QChartView* games, QChartView* strips, const slatewick::SeasonAnalysis& analysis);
