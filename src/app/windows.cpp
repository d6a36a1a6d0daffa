#include "app/windows.h"

#include "app/home_form.h"
#include "dialogs/about_form.h"
#include "dialogs/load_form.h"
#include "series/series_form.h"

void CreateWindows() {
    Form1 = new TForm1;
    LoadForm = new TLoadForm;
    Form5 = new TForm5;
    Form2 = new TForm2;
}

void DestroyWindows() {
    delete Form2;
    Form2 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete LoadForm;
    LoadForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
