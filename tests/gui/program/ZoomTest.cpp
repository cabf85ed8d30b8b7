// The classroom zoom: the keys and the wheel over a window change the text of every window that
// follows it, the choice is kept for the next start, and enlarged windows still show every text
// whole.
#include <QAction>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "EditorFixture.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/memory/TOCTAL.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/trace/TTraces.h"
#include "support/ClippedTexts.h"
#include "gui/kit/Settings.h"
#include "gui/kit/Zoom.h"
#include "gui/kit/Zoom.h"

using namespace kv4;

namespace {

// The windows that follow the zoom, by name.
std::vector<std::pair<const char*, QWidget*>> ZoomedWindows(Program& p) {
    const Windows& w = p.windows();
    return {{"Fuente", w.Fuente}, {"Traces", w.Traces},   {"MEMORIA", w.MEMORIA},
            {"Memo", w.Memo},     {"Reg", w.Reg},         {"Reg2", w.Reg2},
            {"OCTAL", w.OCTAL},   {"DECIMAL", w.DECIMAL}, {"PANTALLA", w.PANTALLA},
            {"grafo", w.grafo}};
}

// The pixel size every widget of `window` shows its text in.
std::map<QWidget*, int> TextSizes(QWidget* window) {
    std::map<QWidget*, int> sizes{{window, QFontInfo(window->font()).pixelSize()}};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow())
            sizes[w] = QFontInfo(w->font()).pixelSize();
    return sizes;
}

// The keys as the user presses them, in the window in front.
void ClickKeys(QWidget* window, Qt::Key key) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key,
                    Qt::ControlModifier);
}

// The same in the order of the window's widgets, to compare two programs.
std::vector<int> TextSizesInOrder(QWidget* window) {
    std::vector<int> sizes{QFontInfo(window->font()).pixelSize()};
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->isWindow())
            sizes.push_back(QFontInfo(w->font()).pixelSize());
    return sizes;
}

// "NAME WxH -> WxH", a window's size before and now, for a failed check.
QString SizeChange(const char* name, QSize before, const QWidget* window) {
    return QStringLiteral("%1 %2x%3 -> %4x%5")
        .arg(name)
        .arg(before.width())
        .arg(before.height())
        .arg(window->width())
        .arg(window->height());
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    void init() { f = std::make_unique<EditorFixture>(); }
    void cleanup() {
        f->t.program.context().zoom.reset();
        f.reset();
    }

    void everyWindowsTextFollowsTheKeys();
    void theWheelWithCtrlZoomsTheEditorsTextOnce();
    void theChosenZoomIsKeptForTheNextStart();
    void aHandEditedZoomComesToTheNearestStep_data();
    void aHandEditedZoomComesToTheNearestStep();
    void theEditorsFontChoiceAndTheListingKeepTheirZoom();
    void enlargedWindowsShowEveryTextWhole();
    void backAtOneHundredEveryWindowHasItsOwnSize();

private:
    void showAll() {
        for (auto [name, window] : ZoomedWindows(f->t.program))
            window->show();
        QCoreApplication::processEvents();
    }
    Zoom& zoom() { return f->t.program.context().zoom; }
    std::unique_ptr<EditorFixture> f;
};

void ZoomTest::everyWindowsTextFollowsTheKeys() {
    f->t.click("Nuevo1");
    std::map<const char*, std::map<QWidget*, int>> before;
    std::map<const char*, QSize> sizes;
    // Shown, so that each has the size its layout gives it.
    for (auto [name, window] : ZoomedWindows(f->t.program))
        window->show();
    QCoreApplication::processEvents();
    for (auto [name, window] : ZoomedWindows(f->t.program)) {
        before[name] = TextSizes(window);
        sizes[name] = window->size();
    }
    // Twice Ctrl+plus over the editor: 110 %, then 125 % for every window.
    ClickKeys(&f->editor(), Qt::Key_Plus);
    QCOMPARE(zoom().percent(), 110);
    ClickKeys(f->t.program.windows().Reg, Qt::Key_Equal);
    QCOMPARE(zoom().percent(), 125);
    for (auto [name, window] : ZoomedWindows(f->t.program)) {
        for (auto [widget, size] : TextSizes(window)) {
            if (!before[name].count(widget))
                continue; // made since
            const int expected = Scaled(before[name][widget], 1.25);
            QVERIFY2(std::abs(size - expected) <= 1,
                     qPrintable(QStringLiteral("%1 %2: %3 px, not %4")
                                    .arg(name, widget->objectName())
                                    .arg(size)
                                    .arg(expected)));
        }
        // Taller with the text (the margins of a layout stay); as wide at least, since a caption
        // may set the width.
        QVERIFY2(window->width() >= sizes[name].width() && window->height() > sizes[name].height(),
                 qPrintable(QStringLiteral("%1 %2 -> %3")
                                .arg(name)
                                .arg(QString::number(sizes[name].height()),
                                     QString::number(window->height()))));
    }

    ClickKeys(f->t.program.windows().PANTALLA, Qt::Key_Minus);
    QCOMPARE(zoom().percent(), 110);
    // Ctrl+0 gives every window its own sizes back, exactly.
    ClickKeys(f->t.program.windows().Traces, Qt::Key_0);
    QCOMPARE(zoom().percent(), 100);
    for (auto [name, window] : ZoomedWindows(f->t.program)) {
        const std::map<QWidget*, int> now = TextSizes(window);
        for (auto [widget, size] : before[name])
            QCOMPARE(now.at(widget), size);
        // A window of a fixed size gets it back; any other (a layout's size among them) at least
        // the size it had, which its contents may have made larger meanwhile.
        const bool laidOut =
            window->layout() && window->layout()->sizeConstraint() == QLayout::SetFixedSize;
        if (window->minimumSize() == window->maximumSize() && !laidOut)
            QVERIFY2(window->size() == sizes[name],
                     qPrintable(SizeChange(name, sizes[name], window)));
        else
            QVERIFY2(window->width() >= sizes[name].width() &&
                         window->height() >= sizes[name].height(),
                     name);
    }
    // The steps end at both sides.
    for (int i = 0; i < 20; ++i)
        zoom().zoomOut();
    QCOMPARE(zoom().percent(), Zoom::kSteps[0]);
    for (int i = 0; i < 20; ++i)
        zoom().zoomIn();
    QCOMPARE(zoom().percent(), std::end(Zoom::kSteps)[-1]);
}

void ZoomTest::theWheelWithCtrlZoomsTheEditorsTextOnce() {
    f->t.click("Nuevo1");
    QPlainTextEdit& memo = f->memo();
    const int base = QFontInfo(memo.font()).pixelSize();
    const QPointF at(20, 20);
    QWheelEvent up(at, memo.viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &up);
    QCOMPARE(zoom().percent(), 110);
    // The text box's own zoom does not add to it.
    QCOMPARE(QFontInfo(memo.font()).pixelSize(), Scaled(base, 1.1));
    // Without Ctrl the wheel scrolls as before.
    QWheelEvent plain(at, memo.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &plain);
    QCOMPARE(zoom().percent(), 110);
}

void ZoomTest::theChosenZoomIsKeptForTheNextStart() {
    const int base = QFontInfo(f->memo().font()).pixelSize();
    zoom().setPercent(150);
    // The text sizes of the windows zoomed while the program runs, as shown.
    showAll();
    std::map<const char*, std::vector<int>> zoomed;
    for (auto [name, window] : ZoomedWindows(f->t.program))
        zoomed[name] = TextSizesInOrder(window);
    f.reset();
    f = std::make_unique<EditorFixture>();
    QCOMPARE(zoom().percent(), 150);
    QCOMPARE(QFontInfo(f->memo().font()).pixelSize(), Scaled(base, 1.5));
    // Started at that zoom, every window shows the same sizes.
    showAll();
    for (auto [name, window] : ZoomedWindows(f->t.program))
        QVERIFY2(TextSizesInOrder(window) == zoomed[name], name);
    QCOMPARE(f->t.program.windows().PANTALLA->width(),
             Scaled(f->t.program.windows().PANTALLA->minimumWidth() / 1.5, 1.5));
}

void ZoomTest::aHandEditedZoomComesToTheNearestStep_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("percent");
    QTest::newRow("a step") << "175" << 175;
    QTest::newRow("between steps") << "112" << 110;
    QTest::newRow("zero") << "0" << 50;
    QTest::newRow("negative") << "-1" << 50;
    QTest::newRow("smallest int") << "-2147483648" << 50;
    QTest::newRow("largest int") << "2147483647" << 300;
    QTest::newRow("beyond int") << "99999999999" << 300;
    QTest::newRow("smallest 64-bit") << "-9223372036854775808" << 50;
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << 100;
    QTest::newRow("no number") << "grande" << 100;
    QTest::newRow("empty") << "" << 100;
}

void ZoomTest::aHandEditedZoomComesToTheNearestStep() {
    QFETCH(QString, saved);
    QFETCH(int, percent);
    f.reset();
    OpenSettings()->setValue(QStringLiteral("zoom/percent"), saved);
    f = std::make_unique<EditorFixture>();
    QCOMPARE(zoom().percent(), percent);
    OpenSettings()->remove(QStringLiteral("zoom/percent"));
}

void ZoomTest::theEditorsFontChoiceAndTheListingKeepTheirZoom() {
    zoom().setPercent(200);
    f->t.click("Nuevo1");
    f->editor().setEditorText("HALT;\r\n.END;");
    // The font dialog starts from the font as chosen, not as shown.
    f->memo().selectAll();
    QFont chosen = f->editor().editorFont();
    QCOMPARE(QFontInfo(chosen).pixelSize() * 2, QFontInfo(f->memo().font()).pixelSize());
    chosen.setPixelSize(20);
    f->t.dialogs.answerFont(chosen);
    trigger(&f->editor(), "fuentemnu_Caracter1");
    QCOMPARE(f->editor().editorFont().pixelSize(), 20);
    QCOMPARE(f->memo().font().pixelSize(), 40);

    trigger(&f->editor(), "Ensamblar1");
    f->t.click("Listado1");
    auto* listing = qobject_cast<TListado*>(f->t.program.context().latestListing.data());
    QVERIFY(listing);
    QCOMPARE(listing->memolist()->font().pixelSize(), 40);
    zoom().reset();
    QCOMPARE(listing->memolist()->font().pixelSize(), 20);
    QCOMPARE(f->memo().font().pixelSize(), 20);
}

void ZoomTest::enlargedWindowsShowEveryTextWhole() {
    for (int percent : {100, 200}) {
        zoom().setPercent(percent);
        for (auto [name, window] : ZoomedWindows(f->t.program)) {
            window->show();
            QVERIFY2(ClippedTexts(window).isEmpty(),
                     qPrintable(QStringLiteral("%1 at %2 %: %3")
                                    .arg(name)
                                    .arg(percent)
                                    .arg(ClippedTexts(window).join(QStringLiteral(" | ")))));
            window->hide();
        }
    }
}

// Up and down the steps and back at 100 %: every window as it was, not a little larger after each
// trip (the register windows grew until they no longer fitted the screen).
void ZoomTest::backAtOneHundredEveryWindowHasItsOwnSize() {
    f->t.click("Nuevo1");
    std::map<const char*, QSize> sizes;
    for (auto [name, window] : ZoomedWindows(f->t.program))
        window->show();
    QCoreApplication::processEvents();
    for (auto [name, window] : ZoomedWindows(f->t.program))
        sizes[name] = window->size();
    for (int percent : {200, 100, 300, 250, 100}) {
        zoom().setPercent(percent);
        QCoreApplication::processEvents();
    }
    for (auto [name, window] : ZoomedWindows(f->t.program))
        QVERIFY2(window->size() == sizes[name], qPrintable(SizeChange(name, sizes[name], window)));
}

QTEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
