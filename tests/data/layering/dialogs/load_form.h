#include "widgets/prompts.h"
#include "schedule/schedule_rows.h"
