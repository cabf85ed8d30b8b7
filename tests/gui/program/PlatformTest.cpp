/*
 * Checks two things the windows rely on from the platform layer: that the program's fonts resolve
 * to installed DejaVu families at the requested pixel size, and that "text|pattern" filter strings
 * become Qt name filters.
 */
#include <QFontInfo>
#include <QTest>

#include "gui/kit/Fonts.h"
#include "gui/kit/QtDialogs.h"

using namespace kv4;

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests; the font families resolve as expected only with the
    // substitutions in place.
    void initTestCase() { InstallFontSubstitutions(); }
    void fontFamiliesResolveToInstalledFonts();
    void fileFiltersKeepTheirTextsAndPatterns_data();
    void fileFiltersKeepTheirTextsAndPatterns();
};

void PlatformTest::fontFamiliesResolveToInstalledFonts() {
    const QFontInfo system(SystemFont(16));
    QCOMPARE(system.family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(system.bold());
    QVERIFY(system.fixedPitch());
    QCOMPARE(system.pixelSize(), 16);

    const QFontInfo tahoma(TahomaFont(13, true));
    QCOMPARE(tahoma.family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(tahoma.bold());
    QCOMPARE(tahoma.pixelSize(), 13);

    const QFontInfo small(SmallFont(8));
    // Only the start of the name is compared, so a variant such as a condensed face also passes.
    QVERIFY2(small.family().startsWith(QStringLiteral("DejaVu Sans")), qPrintable(small.family()));
    QCOMPARE(small.pixelSize(), 8);
}

void PlatformTest::fileFiltersKeepTheirTextsAndPatterns_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("source open") << "KORVALE+i4     (*.kv4)|*.kv4|Archivo de Texto  (*.txt)|*.txt"
                                 << QStringList{"KORVALE+i4     (*.kv4)",
                                                "Archivo de Texto  (*.txt)"};
    // The pattern is found in the text regardless of case, so it is not added again.
    QTest::newRow("listing, pattern in capitals")
        << "KORVALE+i4   (*.lst)|*.LST" << QStringList{"KORVALE+i4   (*.lst)"};
    // Semicolons between patterns become the spaces Qt expects.
    QTest::newRow("text without its pattern")
        << "Todos|*.kv4;*.txt" << QStringList{"Todos (*.kv4 *.txt)"};
    QTest::newRow("no filter") << "" << QStringList{};
    QTest::newRow("text without pattern is dropped") << "Solo" << QStringList{};
}

void PlatformTest::fileFiltersKeepTheirTextsAndPatterns() {
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(QtNameFilters(filter), qt);
}

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
