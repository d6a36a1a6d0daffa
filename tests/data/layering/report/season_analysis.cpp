#include "report/season_analysis.h"
#include "grid/season_grid.h"
