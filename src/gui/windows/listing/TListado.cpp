#include "gui/windows/listing/TListado.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>

#include "files/FileIo.h"
#include "gui/windows/listing/DebugPlacements.h"
#include "gui/windows/listing/ListingMargin.h"
#include "gui/windows/source/TFuente.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/source/TextPrinting.h"
#include "asm/Listing.h"
#include "gui/windows/registers/TReg.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Menus.h"
#include "gui/shared/ModelText.h"
#include "gui/shared/SourceHighlighter.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/WindowPlaces.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Menus.h"
#include "gui/shared/ModelText.h"
#include "gui/shared/SourceHighlighter.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/WindowPlaces.h"

namespace kv4 {

namespace {

// Minimize and maximize buttons, but no system menu and so no close button.
constexpr Qt::WindowFlags kListingFlags = kOnTopToolWindow | Qt::CustomizeWindowHint |
                                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowMaximizeButtonHint;

} // namespace

TListado::TListado(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kListingFlags), m_app(app) {
    setObjectName(QStringLiteral("Listado"));
    setWindowTitle(QStringLiteral("LISTADO DE ENSAMBLADOR"));

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false);
    auto item = [this, bar](const char* name, const QString& caption, void (TListado::*slot)()) {
        AddMenuItem(bar, name, caption, this, slot);
    };
    item("Guardar1", QStringLiteral("G&uardar"), &TListado::Guardar1Click);
    item("Imprimir1", QStringLiteral("&Imprimir"), &TListado::Imprimir1Click);
    item("Cerrar1", QStringLiteral("&Cerrar"), &TListado::Cerrar1Click);

    m_memolist = new ListingText(app, this);
    m_memolist->setObjectName(QStringLiteral("Memolist"));
    // Long lines scroll sideways: a comment column reads better whole than broken in two.
    m_memolist->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memolist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memolist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCentralWidget(m_memolist);
    // The source column in the editor's colours; the number and code fields stay plain.
    m_highlighter = new SourceHighlighter(
        m_memolist->document(), HasDarkBackground(m_memolist->palette()), [](const QString& line) {
            return ListingSourceColumn(line.left(32).toLatin1().toStdString());
        });

    resize(652, 300);
    FormCreate();
}

void TListado::FormCreate() {
    m_app.ListingOpen = true;
    m_app.latestListing = this;
}

TListado* TListado::Listado1Click(AppContext& app) {
    const TFuente* editor = app.windows.Fuente;
    return ShowListing(app, editor->modelLines(), editor->editorFont());
}

TListado* TListado::ShowListing(AppContext& app, const std::vector<std::string>& editorLines,
                                const QFont& editorFont) {
    auto* w = new TListado(app, app.windows.VPpal);
    w->m_memolist->setFont(editorFont);
    // Tab stops every eight characters, as in the editor and on paper.
    w->m_memolist->setTabStopDistance(8 * AverageCharacterWidth(QFontMetricsF(editorFont)));
    app.zoom.follow(w);

    w->m_listing = BuildListing(app.assembler.records(), editorLines, app.grid);
    QStringList text;
    text.reserve(static_cast<qsizetype>(w->m_listing.size()));
    for (const std::string& line : w->m_listing)
        text << UiText(line);
    w->m_highlighter->replaceText([&] { w->m_memolist->setPlainText(text.join(u'\n')); },
                                  ShownLines(*w->m_memolist));
    w->m_memolist->setReadOnly(true);
    w->m_memolist->setPlacements(InstructionPlacements(app.assembler.records()));
    w->m_memolist->showCurrentInstruction();

    const bool remembered = RememberPlace(w, QStringLiteral("Listado"), true);
    ShowWindow(w);
    // Centred once shown, when the frame around the window is known.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!remembered && screen) {
        QRect frame = w->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w->move(frame.topLeft());
        // The listing keeps the middle; REGISTROS, there before it, steps aside.
        if (QWidget* reg = app.windows.Reg; reg && Overlap(w, reg))
            PlaceByRule(reg);
    }
    // A new listing never hides an older one exactly.
    QList<QWidget*> others;
    for (TListado* other : app.windows.VPpal->findChildren<TListado*>(Qt::FindDirectChildrenOnly))
        others << other;
    CascadeFrom(w, others);
    return w;
}

QPlainTextEdit* TListado::memolist() const {
    return m_memolist;
}

QStringList TListado::shownLines() const {
    QStringList lines;
    if (m_listing.empty())
        return lines;
    // The screen scrolls long lines sideways; on paper a line breaks where the window's width
    // breaks it, as a text edit wrapping at its width lays it out.
    const QTextDocument* document = m_memolist->document();
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal width = m_memolist->viewport()->width() - 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, document->defaultFont());
        layout.setTextOption(option);
        // The source column's colours, some bold or italic and so of other widths.
        if (const QTextLayout* shown = block.layout())
            layout.setFormats(shown->formats());
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            lines << text.mid(row.textStart(), row.textLength());
        }
        layout.endLayout();
        if (text.isEmpty() && layout.lineCount() == 0)
            lines << text;
    }
    return lines;
}

void TListado::Guardar1Click() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("GUARDAR  -  Listado de Ensamblador");
    request.filter = QStringLiteral("KORVALE+i4   (*.lst)|*.LST");
    request.fileName = QStringLiteral("*.lst");
    request.options = Dialogs::OverwritePrompt | Dialogs::FileMustExist;
    const std::optional<QString> path = m_app.dialogs.saveFile(this, request);
    if (!path)
        return;
    // The name is used as typed: no extension is added.
    // The window's text, then the reason on a line of its own.
    if (const FileStatus written =
            WriteFileAtomically(QFile::encodeName(*path).toStdString(), ListingFileText(m_listing));
        !written)
        m_app.dialogs.error(this, QStringLiteral("Cannot create file %1\n%2")
                                      .arg(*path, QFile::decodeName(written.message.c_str())));
}

void TListado::Imprimir1Click() {
    // The editor's font as it is now, every row as this window shows it.
    PrintLinesWithDialog(m_app.dialogs, this, shownLines(), m_app.windows.Fuente->editorFont());
}

void TListado::closeEvent(QCloseEvent* event) {
    // Some window managers (openbox) keep a close button on every window whatever the window
    // asks for; that button closes the listing as its own "&Cerrar" does.
    m_app.ListingOpen = false;
    QMainWindow::closeEvent(event);
}

void TListado::Cerrar1Click() {
    m_app.ListingOpen = false;
    hide();
}

} // namespace kv4
