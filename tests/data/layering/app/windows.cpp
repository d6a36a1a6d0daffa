#include "schedule/schedule_form.h"
#include "app/windows.h"
