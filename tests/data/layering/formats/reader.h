// Reaches a feature and Qt: both wrong in formats/.
#include <string>
#include <QString>
#include "formats/text.h"
#include "schedule/schedule_rows.h"
