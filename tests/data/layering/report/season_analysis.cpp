#include "report/season_analysis.h"
