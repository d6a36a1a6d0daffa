// The program's icon: a ball on a slate. One picture, packaging/slatewick.svg, built into the
// program; the window icon, the About box and the installed PNG sizes are all drawn from it.
#pragma once

#include <QImage>

// The icon drawn at size x size pixels on a transparent ground; a null image if the picture is
// missing from the build.
QImage SlatewickIconImage(int size);
