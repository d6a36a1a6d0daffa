#include <QtTest>
class SeriesTest : public QObject { Q_OBJECT };
QTEST_MAIN(SeriesTest)
#include "series_gui_test.moc"
