#include <QMessageBox>
#include "report/report_form.h"
