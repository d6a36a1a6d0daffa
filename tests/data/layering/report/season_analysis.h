#include "report/marks.h"
