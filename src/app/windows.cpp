#include "app/windows.h"

#include "app/home_form.h"
#include "convert/convert_form.h"
#include "dialogs/about_form.h"
#include "dialogs/load_form.h"

void CreateWindows() {
    Form1 = new TForm1;
    LoadForm = new TLoadForm;
    Form2 = new TForm2;
    Form3 = new TForm3;
}

void DestroyWindows() {
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete LoadForm;
    LoadForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
