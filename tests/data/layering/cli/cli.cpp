#include "report/season_analysis.h"
#include "convert/convert_form.h"
