#include "formats/reader.h"
#include "series/series_rows.h"
