// Where the windows open, what they remember across a restart, and captions shown whole.
#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "gui/app/Program.h"
#include "gui/windows/main/TAboutBox.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/listing/TListado.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/screen/TPANTALLA.h"
#include "gui/windows/datapath/Tgrafo.h"
#include "gui/windows/run/ConsoleWindow.h"
#include "gui/windows/memory/TDECIMAL.h"
#include "gui/windows/memory/TMEMORIA.h"
#include "gui/windows/memory/TMemo.h"
#include "gui/windows/memory/TOCTAL.h"
#include "gui/windows/registers/TReg.h"
#include "gui/windows/run/TReg2.h"
#include "gui/windows/trace/TTraces.h"
#include "gui/windows/trace/Tparametros.h"
#include "gui/windows/run/Tppio.h"
#include "support/ScriptedDialogs.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Settings.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/Zoom.h"

namespace kv4 {

class WindowPlacesTest : public QObject {
    Q_OBJECT

    // One start of the program; the settings stay from the last start.
    struct Start {
        Start() { InstallFontSubstitutions(); }
        ScriptedDialogs dialogs;
        Program program{dialogs, QCoreApplication::applicationDirPath()};
    };
    std::unique_ptr<Start> m_start;

    void restart() {
        m_start.reset();
        m_start = std::make_unique<Start>();
        m_start->program.showMainWindow();
    }
    const Windows& w() { return m_start->program.windows(); }
    int menuBottom() {
        QMenuBar* bar = m_start->program.mainWindow().menuBar();
        return bar->mapToGlobal(QPoint(0, bar->height())).y();
    }

private slots:
    void init() {
        OpenSettings()->remove(QStringLiteral("ventanas"));
        restart();
    }
    void cleanup() { m_start.reset(); }

    // First start: windows with no place of their own open below the menu bar, each at its
    // own step of a cascade; those with one keep it.
    void firstStartPlacesWindowsBelowTheMenu() {
        const QList<QWidget*> unplaced{w().Reg, w().Reg2, w().ppio, w().parametros, w().Memo};
        QList<QPoint> places;
        for (QWidget* window : unplaced) {
            ShowWindow(window);
            const QPoint place = window->frameGeometry().topLeft();
            QVERIFY2(place.y() >= menuBottom(), qPrintable(window->objectName()));
            QVERIFY2(!places.contains(place), qPrintable(window->objectName()));
            places << place;
        }

        ShowWindow(w().Fuente);
        QCOMPARE(w().Fuente->pos().y(), 96);
        ShowWindow(w().MEMORIA);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred before it was first shown, when its frame was not known yet.
        QVERIFY((w().MEMORIA->frameGeometry().center() - screen.center()).manhattanLength() <= 6);
    }

    // Where the user left a window, and its size, come back at the next start; also for the
    // windows that have a place of their own.
    void placesAndSizesComeBackAfterARestart() {
        TTraces* traces = w().Traces;
        ShowWindow(traces);
        traces->move(310, 240);
        traces->resize(500, 300);
        ShowWindow(w().Fuente);
        w().Fuente->move(200, 150);
        TListado* listing = TListado::ShowListing(m_start->program.context(), {}, QFont());
        listing->move(120, 330);
        traces->hide();

        restart();
        ShowWindow(w().Traces);
        QCOMPARE(w().Traces->pos(), QPoint(310, 240));
        QCOMPARE(w().Traces->size(), QSize(500, 300));
        ShowWindow(w().Fuente);
        QCOMPARE(w().Fuente->pos(), QPoint(200, 150));
        TListado* again = TListado::ShowListing(m_start->program.context(), {}, QFont());
        QCOMPARE(again->pos(), QPoint(120, 330));
    }

    // The zoom changed while a window was hidden: at the next start it has the size it got for
    // that zoom, not the one it had when the user last saw it.
    void aHiddenWindowKeepsTheSizeTheZoomGaveIt() {
        Zoom& zoom = m_start->program.context().zoom;
        zoom.setPercent(110);
        ShowWindow(w().Fuente);
        w().Fuente->move(200, 150); // where the user left it, at that zoom
        const QSize enlarged = w().Fuente->size();
        w().Fuente->hide();
        zoom.reset();
        const QSize own = w().Fuente->size();
        QVERIFY(own.width() < enlarged.width());
        QCoreApplication::processEvents();

        restart();
        QCOMPARE(m_start->program.context().zoom.percent(), 100);
        ShowWindow(w().Fuente);
        QCOMPARE(w().Fuente->size(), own);

        // Also when it was not shown at all since the start that brought its place back.
        w().Fuente->hide();
        restart();
        m_start->program.context().zoom.setPercent(110);
        QCoreApplication::processEvents();
        restart();
        ShowWindow(w().Fuente);
        QCOMPARE(w().Fuente->size(), enlarged);
        m_start->program.context().zoom.reset();
    }

    // A remembered place over the menu bar, or with the title bar off the screen, is not
    // used; a window that has none of its own then opens below the menu bar, one with its
    // own place at that place.
    void aRememberedPlaceOverTheMenuBarIsNotUsed() {
        ShowWindow(w().Console);
        w().Console->move(0, 0);
        ShowWindow(w().Reg2);
        w().Reg2->move(40, -200);
        ShowWindow(w().Traces);
        w().Traces->move(300, 200);
        ShowWindow(w().Fuente);
        const QPoint editorsOwn = w().Fuente->pos();
        w().Fuente->move(100, -300);
        for (QWidget* window : QList<QWidget*>{w().Console, w().Reg2, w().Traces, w().Fuente})
            window->hide();

        restart();
        for (QWidget* window : QList<QWidget*>{w().Console, w().Reg2}) {
            ShowWindow(window);
            QVERIFY2(window->frameGeometry().top() >= menuBottom(),
                     qPrintable(window->objectName()));
        }
        ShowWindow(w().Traces);
        QCOMPARE(w().Traces->pos(), QPoint(300, 200));
        ShowWindow(w().Fuente);
        QCOMPARE(w().Fuente->pos(), editorsOwn);
    }

    // Each window the program places opens clear of the others open, and keeps out of the
    // way at a later showing until the student moves it.
    void placedWindowsStayOutOfEachOthersWay() {
        // As many as the test screen has room for.
        ShowWindow(w().Reg);
        ShowWindow(w().Console);
        ShowWindow(w().Memo);
        const QList<QWidget*> tools{w().Reg, w().Console, w().Memo};
        for (QWidget* a : tools)
            for (QWidget* b : tools)
                QVERIFY2(a == b || !a->frameGeometry().intersects(b->frameGeometry()),
                         qPrintable(a->objectName() + u' ' + b->objectName()));
        // Shown again, the console finds its last place taken: it goes elsewhere.
        for (QWidget* window : tools)
            window->hide();
        ShowWindow(w().Console);
        const QPoint console = w().Console->pos();
        w().Console->hide();
        ShowWindow(w().Memo);
        QVERIFY(w().Memo->frameGeometry().contains(w().Console->frameGeometry().topLeft()));
        ShowWindow(w().Console);
        QVERIFY(w().Console->pos() != console);
        QVERIFY(!w().Console->frameGeometry().intersects(w().Memo->frameGeometry()));

        // Moved by the student even over REGISTROS, where the rule never puts it: it stays.
        w().Memo->hide();
        w().Console->hide();
        ShowWindow(w().Memo);
        QVERIFY(QTest::qWaitForWindowExposed(w().Memo));
        const QPoint memo = w().Reg->pos() + QPoint(20, 20);
        w().Memo->move(memo);
        QTRY_COMPARE(w().Memo->pos(), memo);
        w().Memo->hide();
        ShowWindow(w().Reg);
        ShowWindow(w().Memo);
        QCOMPARE(w().Memo->pos(), memo);
    }

    // A second listing never covers the first exactly.
    void listingsCascade() {
        TListado* first = TListado::ShowListing(m_start->program.context(), {}, QFont());
        TListado* second = TListado::ShowListing(m_start->program.context(), {}, QFont());
        QVERIFY(first->pos() != second->pos());
        QVERIFY(second->pos().x() > first->pos().x());
        QVERIFY(second->pos().y() > first->pos().y());
    }

    // Every caption fits its window's title bar: its text in bold beside the icon and three
    // buttons of the bar.
    void captionsFitTheirWindows() {
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (QWidget* window : std::initializer_list<QWidget*>{
                 w().AboutBox, w().Reg, w().MEMORIA, w().Reg2, w().Traces, w().parametros, w().Memo,
                 w().Fuente, w().grafo, w().ppio, w().OCTAL, w().DECIMAL, w().PANTALLA,
                 w().Console}) {
            ShowWindow(window);
            QVERIFY2(
                metrics.horizontalAdvance(window->windowTitle()) + 100 <= window->width(),
                qPrintable(
                    QStringLiteral("%1: %2 px").arg(window->windowTitle()).arg(window->width())));
        }
        TOptar* chooser = w().Optar;
        QTimer::singleShot(0, chooser, [chooser, &metrics] {
            QVERIFY(metrics.horizontalAdvance(chooser->windowTitle()) + 100 <= chooser->width());
            chooser->reject();
        });
        chooser->choose(QStringLiteral("GUARDAR COMO"));
    }
};

} // namespace kv4

QTEST_MAIN(kv4::WindowPlacesTest)
#include "WindowPlacesTest.moc"
