#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "datapath/Diagram.h"
#include "gui/kit/WindowFlags.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "support/WindowContext.h"

// The diagram's pixels are the window's picture: whatever the window grows beside it, the
// 644 x 441 diagram must stay pixel for pixel what it was. The pictures under data/diagram were
// taken from the window before anything was added beside the diagram; run the test with
// KV4_RECORD_DIAGRAM=FOLDER to take them again, or with KV4_UPDATE_GOLDEN=1 to rewrite them in
// place, as the golden files are.

using namespace kv4;

class DiagramSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void diagramPixelsStayAsTheyWere();
};

void DiagramSnapshotTest::diagramPixelsStayAsTheyWere() {
    WindowContext t;
    TMachineState& s = t.state;
    s.MP[20] = 01012; // LD A,/10
    s.MP[21] = kHaltWord;
    s.CP = 20;
    Tgrafo window(t.app, nullptr);
    Tgrafo* grafo = &window;
    ShowWindow(grafo);
    QVERIFY(QTest::qWaitForWindowExposed(grafo));

    auto press = [&](const char* name) {
        auto* b = grafo->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    // After each step, the picture it leaves.
    struct Step {
        const char* picture;
        const char* button;
        int presses;
    } steps[] = {
        {"idle", nullptr, 0},
        {"fetch-increment", "Button1", 1},
        {"fetch-read", "Button1", 1},
        {"fetch-decode", "Button1", 1},
        {"memory-read", "Button1", 4},
        {"keyboard-request", "Button2", 1},
        {"register-load", "Button1", 2},
        {"screen-request", "Button3", 1},
        {"halt-inhibited", "Button1", 10},
    };
    QString record = qEnvironmentVariable("KV4_RECORD_DIAGRAM");
    if (qEnvironmentVariable("KV4_UPDATE_GOLDEN") == QStringLiteral("1"))
        record = QStringLiteral(KV4_TEST_DATA "/diagram");
    for (const Step& step : steps) {
        for (int i = 0; i < step.presses; ++i)
            press(step.button);
        const QImage now = grafo->grab(QRect(0, 0, kDiagramWidth, kDiagramHeight))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
        const QString name = QString::fromLatin1(step.picture) + QStringLiteral(".png");
        if (!record.isEmpty()) {
            QVERIFY(QDir().mkpath(record));
            QVERIFY(now.save(record + u'/' + name));
            continue;
        }
        const QImage before = QImage(QStringLiteral(KV4_TEST_DATA "/diagram/") + name)
                                  .convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!before.isNull(), step.picture);
        QCOMPARE(now.size(), before.size());
        QVERIFY2(now == before, step.picture);
    }
    if (!record.isEmpty())
        return;
    // With the values panel on, the diagram beside it is still the same picture.
    auto* values = grafo->findChild<QCheckBox*>(QStringLiteral("ValuesBox"));
    QVERIFY(values);
    values->setChecked(true);
    const QImage withPanel = grafo->grab(QRect(0, 0, kDiagramWidth, kDiagramHeight))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
    QVERIFY(withPanel == QImage(QStringLiteral(KV4_TEST_DATA "/diagram/halt-inhibited.png"))
                             .convertToFormat(QImage::Format_RGB32));
    values->setChecked(false);
}

QTEST_MAIN(DiagramSnapshotTest)
#include "DiagramSnapshotTest.moc"
