// Writes the program's icon as a PNG file of one size, for the hicolor icon theme of the install.
//   slatewick-render-icon SIZE OUT.png
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "widgets/app_icon.h"

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argc > 0 ? argv[0] : "slatewick-render-icon");
        return 2;
    }
    const QImage icon = SlatewickIconImage(size);
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot draw or write the %d-pixel icon\n", argv[2], size);
        return 1;
    }
    return 0;
}
