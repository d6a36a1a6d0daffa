#include "app/windows.h"

#include <QApplication>
#include <QFont>

#include "app/home_form.h"
#include "builder/build_form.h"
#include "convert/convert_form.h"
#include "dialogs/about_form.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "schedule/schedule_form.h"
#include "series/series_form.h"

void CreateWindows() {
    // Every window is laid out in fixed pixel places for a small dialog font.
    QFont font = QApplication::font();
    font.setPixelSize(11);
    QApplication::setFont(font);

    Form1 = new TForm1;
    SchForm = new TSchForm;
    LoadForm = new TLoadForm;
    Form5 = new TForm5;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    BuildForm = new TBuildForm;
}

void DestroyWindows() {
    delete BuildForm;
    BuildForm = nullptr;
    delete Form4;
    Form4 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete LoadForm;
    LoadForm = nullptr;
    delete SchForm;
    SchForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
