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

    // Every other window stands over the main window; the file picker and Rename Team follow
    // the window that opens them.
    Form1 = new TForm1;
    SchForm = new TSchForm(Form1);
    LoadForm = new TLoadForm(Form1);
    Form5 = new TForm5(Form1);
    Form2 = new TForm2(Form1);
    Form3 = new TForm3(Form1);
    Form4 = new TForm4(Form1);
    BuildForm = new TBuildForm(Form1);

    // The windows that work in the team data folder get it from here, now and whenever the
    // user chooses another.
    const auto share = [](const std::string& folder) {
        SchForm->SetTeamsFolder(folder);
        Form5->SetTeamsFolder(folder);
        Form3->SetTeamsFolder(folder);
        BuildForm->SetTeamsFolder(folder);
    };
    share(Form1->TeamsDir);
    QObject::connect(Form1, &TForm1::TeamsDirChanged, Form1, share);
}

void DestroyWindows() {
    // The shared dialogs first: they may stand under any window that opened them.
    delete Form4;
    Form4 = nullptr;
    delete LoadForm;
    LoadForm = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete BuildForm;
    BuildForm = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete SchForm;
    SchForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
