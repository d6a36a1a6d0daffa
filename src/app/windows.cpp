#include "app/windows.h"

#include "app/home_form.h"
#include "dialogs/about_form.h"
#include "dialogs/load_form.h"
#include "schedule/schedule_form.h"

void CreateWindows() {
    Form1 = new TForm1;
    SchForm = new TSchForm;
    LoadForm = new TLoadForm;
    Form2 = new TForm2;
}

void DestroyWindows() {
    delete Form2;
    Form2 = nullptr;
    delete LoadForm;
    LoadForm = nullptr;
    delete SchForm;
    SchForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
