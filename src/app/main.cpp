/*
 * Starts the program: it checks for a display, creates the windows, runs the event loop and
 * destroys the windows again. An exception that reaches this level is shown in a message box and
 * ends the program with status 1.
 */
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/home_form.h"
#include "app/windows.h"
#include "dialogs/about_form.h"

namespace {

// Without a display Qt stops with a platform plug-in error that tells a new user little.
bool DisplayAvailable() {
#if defined(Q_OS_LINUX)
    // A variable that is set but empty counts as not set.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // QT_QPA_PLATFORM counts too, since it can name a platform such as "offscreen" that needs no
    // display.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "Slatewick is a desktop program and needs a display, but none is set "
                     "(DISPLAY is empty).\n"
                     "Start it from a desktop session, or on a machine without one under a virtual "
                     "display:\n    xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "slatewick");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slatewick"));
    QApplication::setWindowIcon(QIcon(SlatewickIcon(64)));
    int status = 0;
    try {
        CreateWindows();
        Form1->show();
        status = QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Slatewick"), QString::fromLocal8Bit(e.what()));
        status = 1;
    }
    // The windows go while the QApplication still exists, because widgets must not outlive it.
    DestroyWindows();
    return status;
}
