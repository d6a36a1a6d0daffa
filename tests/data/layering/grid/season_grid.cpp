#include "report/season_analysis.h"
#include "builder/season_builder.h"
