/*
 * Runs the source editor window: it loads, edits, prints, assembles and saves one source text and
 * shows the caret's line. Text enters through setEditorText(), which also resets the modified flag
 * and settles the recovery file, and it leaves through editorText(), from which saving, printing,
 * assembling and recovery all read. The current file's name is kept not here but in the shared
 * AppContext, so the text and SourceFileName have to change together. Commands that replace the
 * text ask saveQuestionBeforeDiscard() first, while closing goes through FormCloseQuery(), which
 * treats a cancelled save dialog differently. Closing through closeEditor() only hides the window,
 * so its text survives.
 */
#include "gui/windows/source/TFuente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

#include "files/SourceFile.h"
#include "gui/windows/main/AssembleCommand.h"
#include "gui/windows/source/FindPanel.h"
#include "gui/windows/main/ObjectFileCommands.h"
#include "gui/windows/source/SourceRecovery.h"
#include "gui/windows/source/TOptar.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/windows/source/TextPrinting.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Menus.h"
#include "gui/kit/NumberedTextEdit.h"
#include "gui/kit/QtDialogs.h"
#include "gui/shared/SourceHighlighter.h"
#include "gui/kit/WindowFlags.h"

namespace kv4 {

namespace {

constexpr int kFontPixels = 14;
constexpr int kPanelHeight = 39;
constexpr int kTabColumns = 8;

const QString kSourceFilter =
    QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4|Archivo de Texto  (*.txt)|*.txt");
const QString kSaveFilter = QStringLiteral("KORVALE+i4     (*.kv4)|*.kv4");
const QString kSourcePattern = QStringLiteral("*.kv4");
const QString kUntitled = QStringLiteral("Sin T\u00EDtulo");

// Gives the path in the platform's file name encoding; pathText() is the way back. SourceRecovery
// encodes its names with the same Qt call, so openRecovered() can decode them with pathText().
std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString pathText(const std::string& message) {
    return QFile::decodeName(QByteArray::fromStdString(message));
}

// U+2029 would end a block of the editor's document, and so become a line break on the next
// save. It is held as a pilcrow marked with this property and given back when the text is read;
// a pilcrow the user types has no mark.
constexpr QChar kParagraphSeparator(0x2029);
// One UTF-16 unit, like the separator it replaces, so a swap in either direction moves no other
// character.
constexpr QChar kParagraphStandIn(0x00B6);
// Qt leaves the numbers from UserProperty upwards to applications. markParagraphSeparators() sets
// the property and blockText() looks for it, so both must use this constant.
constexpr int kParagraphSeparatorProperty = QTextFormat::UserProperty + 29;

// Returns the block's text with its marked pilcrows turned back into U+2029. Text without a
// pilcrow takes the short way out, so ordinary lines never have their fragments walked.
QString blockText(const QTextBlock& block) {
    QString text = block.text();
    if (!text.contains(kParagraphStandIn))
        return text;
    // The mark is part of the character format, which QTextBlock::text() does not carry, so the
    // fragments have to be walked to find it.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().hasProperty(kParagraphSeparatorProperty))
            continue;
        // Fragment positions count from the start of the document and indexes into `text` from the
        // start of the block. With a block at 10 and a marked fragment at 14 of length 2, the loop
        // visits indexes 4 and 5. Two separators side by side share one format and so can share
        // one fragment, which is why its whole length is searched.
        const int from = fragment.position() - block.position();
        for (int i = from; i < from + fragment.length(); ++i)
            if (text[i] == kParagraphStandIn)
                text[i] = kParagraphSeparator;
    }
    return text;
}

// Puts the stand-ins in `plain` and marks them in the document made from it; a line break is one
// position of the document, as it is one character of `plain`.
void markParagraphSeparators(QTextDocument* doc, const QString& plain) {
    QTextCharFormat mark;
    mark.setProperty(kParagraphSeparatorProperty, true);
    // Part of loading the text, not an edit the user could undo.
    const bool undo = doc->isUndoRedoEnabled();
    // Turning undo off also empties the document's undo stack, so this suits only a text that has
    // just been loaded.
    doc->setUndoRedoEnabled(false);
    QTextCursor at(doc);
    // `plain` still holds the separators while the document holds a filler of the same length in
    // each place, so an index found in `plain` is also a document position. In "a\nb", U+2029, "c"
    // the separator is at index 3, and positions 3 to 4 of the document are selected. One
    // character replaces one character, so the later indexes stay right.
    for (qsizetype i = plain.indexOf(kParagraphSeparator); i >= 0;
         i = plain.indexOf(kParagraphSeparator, i + 1)) {
        at.setPosition(static_cast<int>(i));
        at.setPosition(static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
        // insertText() replaces the selected filler, and the format passed with it puts the mark
        // on this one character only.
        at.insertText(QString(kParagraphStandIn), mark);
    }
    doc->setUndoRedoEnabled(undo);
}

} // namespace

// Builds the window in an order that matters: the highlighter, the find strip, the recovery and
// the undo and redo connections all need Memo, and FormCreate() needs both Memo and Label2.
TFuente::TFuente(AppContext& app, QWidget* parent)
    : QMainWindow(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("Fuente"));
    setFont(SystemFont(kFontPixels));
    // The window stands at -15, 96; without a frame to hide there, its first text columns
    // would be off the screen, so it stays inside the screen's left edge.
    QPoint place(-15, 96);
    // primaryScreen() is null when no screen is present, and then -15 stands. With a screen whose
    // usable area starts at 0, x becomes 0; with one starting at -1920, x stays at -15.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        place.setX(std::max(place.x(), screen->availableGeometry().left()));
    move(place);
    resize(638, 429);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Memo = new NumberedTextEdit(client);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setFrameShape(QFrame::NoFrame);
    // Without wrapping, one block is one line on the screen, which is what lets
    // CaretLineEstimate() use the block number.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Tab key then types a tab into the text instead of moving the focus.
    Memo->setTabChangesFocus(false);
    Memo->viewport()->setCursor(Qt::IBeamCursor);
    // Two filters are needed because a scroll area receives keys itself but mouse events on its
    // viewport; eventFilter() tests for each pair.
    Memo->installEventFilter(this);
    Memo->viewport()->installEventFilter(this);
    // Opening, "N&uevo" and the menu's paste move the caret without a key or mouse release.
    connect(Memo, &QPlainTextEdit::cursorPositionChanged, this, &TFuente::updateLineIndicator);
    m_highlighter = new SourceHighlighter(Memo->document(), HasDarkBackground(Memo->palette()));
    column->addWidget(Memo, 1);
    m_findPanel = new FindPanel(Memo, client);
    // Both functions are called when the recovery file is written, not now, so a later change of
    // SourceFileName or of the text is picked up without telling m_recovery.
    m_recovery = new SourceRecovery(
        Memo->document(), [this] { return m_app.SourceFileName; }, [this] { return editorText(); },
        this);
    // The program ends with every question answered: nothing is left to recover.
    if (m_app.windows.VPpal)
        connect(m_app.windows.VPpal, &TVPpal::closed, m_recovery, &SourceRecovery::end);
    // The layout stacks widgets in the order they are added: the strip lies between the editor and
    // the bottom panel. Only the editor was given a stretch factor, so it takes up the spare
    // height.
    column->addWidget(m_findPanel);

    auto* panel = new QFrame(client);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(kPanelHeight);
    auto* bevel = new QFrame(panel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    // Placed by hand, not by a layout: the box covers y 6 to 33 of the 39 pixel panel, and Label2
    // inside it ends at x 72 + 64 = 136 of 145. A change of kPanelHeight or of the font size needs
    // these numbers checked too.
    bevel->setGeometry(8, 6, 145, 27);
    auto* label1 = new QLabel(QStringLiteral("L\u00EDnea"), bevel);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(8, 4, 60, 19);
    Label2 = new QLabel(bevel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(72, 4, 64, 19);
    column->addWidget(panel);
    setCentralWidget(client);

    buildMenu();
    FormCreate();
}

// Sets the state of a window with an empty text. The label gets its "1" directly because the caret
// has not moved yet, so no signal has filled it.
void TFuente::FormCreate() {
    setMemoFont(SystemFont(kFontPixels));
    setWindowTitle(QStringLiteral("Programa Fuente"));
    m_app.ListingOpen = false;
    Label2->setText(QStringLiteral("1"));
}

QAction* TFuente::addItem(QMenu* menu, const char* name, const QString& caption,
                          void (TFuente::*handler)()) {
    return AddMenuItem(menu, name, caption, this, handler);
}

void TFuente::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu bar inside this window on platforms that would otherwise move it to a bar
    // shared by the whole desktop.
    bar->setNativeMenuBar(false);

    m_editMenu = AddNamedMenu(bar, "fuentemnu_Editar1", QStringLiteral("Edi&tar"));
    // The items that depend on the clipboard or the selection are switched on or off just before
    // the menu opens, not at each change of either.
    connect(m_editMenu, &QMenu::aboutToShow, this, &TFuente::fuentemnu_Editar1Click);

    m_copy = addItem(m_editMenu, "fuentemnu_Copiar1", QStringLiteral("Copiar"),
                     &TFuente::fuentemnu_Copiar1Click);
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_cut = addItem(m_editMenu, "fuentemnu_Cortar1", QStringLiteral("Cortar"),
                    &TFuente::fuentemnu_Cortar1Click);
    m_cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_paste = addItem(m_editMenu, "fuentemnu_Pegar1", QStringLiteral("Pegar"),
                      &TFuente::fuentemnu_Pegar1Click);
    m_paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_delete = addItem(m_editMenu, "fuentemnu_Borrar1", QStringLiteral("Borrar"),
                       &TFuente::fuentemnu_Borrar1Click);
    m_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_editMenu->addSeparator()->setObjectName(QStringLiteral("fuentemnu_sep4"));
    addItem(m_editMenu, "fuentemnu_Selecionartodo1", QStringLiteral("Se&lecionar todo"),
            &TFuente::fuentemnu_Selecionartodo1Click);
    m_editMenu->addSeparator()->setObjectName(QStringLiteral("N1"));

    QMenu* paragraph = m_editMenu->addMenu(QStringLiteral("Alineaci\u00F3n"));
    paragraph->setObjectName(QStringLiteral("fuentemnu_Parrafo1"));
    m_alignment = paragraph->menuAction();
    m_alignment->setObjectName(QStringLiteral("fuentemnu_Parrafo1"));
    m_left = addItem(paragraph, "fuentemnu_izquierda1", QStringLiteral("&Izquierda"),
                     &TFuente::fuentemnu_izquierda1Click);
    m_centre = addItem(paragraph, "fuentemnu_Centro1", QStringLiteral("&Centrada"),
                       &TFuente::fuentemnu_Centro1Click);
    m_right = addItem(paragraph, "fuentemnu_Derecha1", QStringLiteral("D&erecha"),
                      &TFuente::fuentemnu_Derecha1Click);
    // Checkable only, with no action group to make them exclusive: setAlignment() keeps at most
    // one checked. None is checked until one of the three commands has run.
    for (QAction* a : {m_left, m_centre, m_right})
        a->setCheckable(true);

    m_editMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    m_font = addItem(m_editMenu, "fuentemnu_Caracter1", QStringLiteral("&Fuentes"),
                     &TFuente::fuentemnu_Caracter1Click);
    addEditorItems();

    QAction* print = bar->addAction(QStringLiteral("&Imprimir"));
    print->setObjectName(QStringLiteral("fuentemnu_Imprimir"));
    connect(print, &QAction::triggered, this, &TFuente::fuentemnu_ImprimirClick);
    QAction* assemble = bar->addAction(QStringLiteral("&Ensamblar"));
    assemble->setObjectName(QStringLiteral("Ensamblar1"));
    assemble->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    connect(assemble, &QAction::triggered, this, &TFuente::Ensamblar1Click);
}

// Items added after the editor's own: undo, find and replace, go to a line.
void TFuente::addEditorItems() {
    const auto item = [this](const char* name, const QString& caption, QKeySequence keys,
                             void (TFuente::*handler)()) {
        QAction* a = addItem(m_editMenu, name, caption, handler);
        a->setShortcut(keys);
        return a;
    };
    m_editMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    m_undo = item("Deshacer1", QStringLiteral("Deshacer"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                  &TFuente::Deshacer1Click);
    m_redo = item("Rehacer1", QStringLiteral("Rehacer"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                  &TFuente::Rehacer1Click);
    // undoAvailable and redoAvailable report changes only, so the state that holds before the
    // first edit has to be set here.
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    connect(Memo, &QPlainTextEdit::undoAvailable, m_undo, &QAction::setEnabled);
    connect(Memo, &QPlainTextEdit::redoAvailable, m_redo, &QAction::setEnabled);
    m_editMenu->addSeparator()->setObjectName(QStringLiteral("N4"));
    item("Buscar1", QStringLiteral("&Buscar..."), QKeySequence(Qt::CTRL | Qt::Key_F),
         &TFuente::Buscar1Click);
    item("Buscarsiguiente1", QStringLiteral("Buscar &siguiente"), QKeySequence(Qt::Key_F3),
         &TFuente::Buscarsiguiente1Click);
    item("Buscaranterior1", QStringLiteral("Buscar &anterior"),
         QKeySequence(Qt::SHIFT | Qt::Key_F3), &TFuente::Buscaranterior1Click);
    item("Reemplazar1", QStringLiteral("Reem&plazar..."), QKeySequence(Qt::CTRL | Qt::Key_H),
         &TFuente::Reemplazar1Click);
    item("Iralinea1", QStringLiteral("Ir a &l\u00EDnea..."), QKeySequence(Qt::CTRL | Qt::Key_G),
         &TFuente::Iralinea1Click);
}

void TFuente::Deshacer1Click() {
    Memo->undo();
}
void TFuente::Rehacer1Click() {
    Memo->redo();
}
void TFuente::Buscar1Click() {
    m_findPanel->start(FindPanel::Mode::Find);
}
void TFuente::Buscarsiguiente1Click() {
    m_findPanel->findNext();
}
void TFuente::Buscaranterior1Click() {
    m_findPanel->findNext(true);
}
void TFuente::Reemplazar1Click() {
    m_findPanel->start(FindPanel::Mode::Replace);
}
void TFuente::Iralinea1Click() {
    m_findPanel->start(FindPanel::Mode::GoToLine);
}

// The text ----------------------------------------------------------------------------------

std::string TFuente::editorText() const {
    // Block by block: the document's plain text would turn no-break spaces into blanks.
    QString text;
    const QTextDocument* doc = Memo->document();
    // The break goes before each block but the first, never after the last, so the number of lines
    // is kept: blocks "a", "b" and "" give "a\r\nb\r\n", and an empty document, which has one
    // empty block, gives an empty string.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin())
            text += QStringLiteral("\r\n");
        text += blockText(b);
    }
    return text.toStdString();
}

// Replaces the whole text and leaves it unmodified, without a question: callers with changes to
// protect ask first. Line breaks become "\n" here and come back as "\r\n" from editorText().
void TFuente::setEditorText(const std::string& text) {
    QString plain = QString::fromStdString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Looked up before the swap, because the document gets a copy in which each separator is
    // already a filler; `plain` itself keeps them as the map for markParagraphSeparators().
    const bool separators = plain.contains(kParagraphSeparator);
    m_highlighter->replaceText(
        [&] {
            Memo->setPlainText(separators ? QString(plain).replace(kParagraphSeparator, u' ')
                                          : plain);
            if (separators)
                markParagraphSeparators(Memo->document(), plain);
        },
        ShownLines(*Memo));
    Memo->moveCursor(QTextCursor::Start);
    Memo->document()->setModified(false);
    m_recovery->textSettled();
}

// The lines for the assembler, passed through ModelText() first; textLines() gives the printer the
// lines as typed.
std::vector<std::string> TFuente::modelLines() const {
    return SourceLines(ModelText(editorText()));
}

QStringList TFuente::textLines() const {
    QStringList lines;
    for (const std::string& line : SourceLines(editorText()))
        lines << QString::fromStdString(line);
    return lines;
}

QFont TFuente::editorFont() const {
    // As chosen: the zoom only changes how it is shown.
    return Zoom::baseFont(Memo);
}

// Works on the font's base size and leaves the zoom to m_app.zoom. The tab stop is measured in the
// same font, so the two are set together: with an average width of 8, eight columns give a stop at
// 64.
void TFuente::setMemoFont(const QFont& font) {
    QFont fixed = font;
    fixed.setFixedPitch(true);
    m_app.zoom.setBaseFont(Memo, fixed);
    m_app.zoom.setBaseTabStop(Memo, kTabColumns * AverageCharacterWidth(QFontMetricsF(fixed)));
}

// Line indicator ----------------------------------------------------------------------------

int TFuente::CaretLineEstimate() const {
    // blockNumber() counts from 0, so a caret in the first line gives 1.
    return Memo->textCursor().blockNumber() + 1;
}

void TFuente::updateLineIndicator() {
    Label2->setText(QString::number(CaretLineEstimate()));
}

bool TFuente::eventFilter(QObject* watched, QEvent* event) {
    // MemoKeyUp and MemoMouseUp: the indicator follows every key and mouse-button release.
    if ((watched == Memo && event->type() == QEvent::KeyRelease) ||
        (watched == Memo->viewport() && event->type() == QEvent::MouseButtonRelease))
        updateLineIndicator();
    // The base class decides the result, so a release seen here still reaches the editor;
    // returning true would swallow it.
    return QMainWindow::eventFilter(watched, event);
}

// "Edi&tar" ---------------------------------------------------------------------------------

void TFuente::fuentemnu_Editar1Click() {
    // mediates the clipboard, whose mimeData() may be null, hence the test before hasText().
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    m_paste->setEnabled(clip && clip->hasText());
    const bool selection = Memo->textCursor().hasSelection();
    // Alignment and font are offered only with a selection too, although setAlignment() and
    // setMemoFont() act on the whole text.
    for (QAction* a : {m_cut, m_copy, m_delete, m_alignment, m_font})
        a->setEnabled(selection);
}

void TFuente::fuentemnu_Copiar1Click() {
    Memo->copy();
}
void TFuente::fuentemnu_Cortar1Click() {
    Memo->cut();
}
void TFuente::fuentemnu_Pegar1Click() {
    Memo->paste();
}
void TFuente::fuentemnu_Borrar1Click() {
    // textCursor() returns a copy, but an edit made through it changes the document itself. Unlike
    // cut(), it leaves the clipboard alone, and without a selection it does nothing.
    Memo->textCursor().removeSelectedText();
}
void TFuente::fuentemnu_Selecionartodo1Click() {
    Memo->selectAll();
}

void TFuente::setAlignment(QAction* checked, Qt::Alignment alignment) {
    for (QAction* a : {m_left, m_centre, m_right})
        a->setChecked(a == checked);
    // The document's present option is copied and only its alignment changed, so whatever else it
    // holds, such as tab stops, is kept.
    QTextOption option = Memo->document()->defaultTextOption();
    option.setAlignment(alignment);
    Memo->document()->setDefaultTextOption(option);
}

void TFuente::fuentemnu_izquierda1Click() {
    setAlignment(m_left, Qt::AlignLeft);
}
void TFuente::fuentemnu_Centro1Click() {
    setAlignment(m_centre, Qt::AlignHCenter);
}
void TFuente::fuentemnu_Derecha1Click() {
    setAlignment(m_right, Qt::AlignRight);
}

void TFuente::fuentemnu_Caracter1Click() {
    const std::optional<QFont> chosen = m_app.dialogs.chooseFont(this, editorFont());
    // When no font was chosen, the present base font is simply set again.
    setMemoFont(chosen.value_or(editorFont()));
}

void TFuente::fuentemnu_ImprimirClick() {
    // Prints in the base font, so the zoom on the screen does not change the printed size.
    PrintLinesWithDialog(m_app.dialogs, this, textLines(), editorFont());
}

// "&Ensamblar" ------------------------------------------------------------------------------

void TFuente::Ensamblar1Click() {
    Memo->document()->setModified(false);
    // Removes the mark of an earlier run first, so one that marks nothing leaves no old mark
    // behind.
    Memo->clearMark();
    AssembleSource(m_app, this, modelLines(), m_app.SourceFileName,
                   [this](int line) { Memo->markLine(line - 1); });
}

// Documents ---------------------------------------------------------------------------------

void TFuente::Nuevo1Click() {
    // A Cancel in the close question leaves "N&uevo" enabled with the changes still unsaved.
    if (!saveQuestionBeforeDiscard())
        return;
    // The name goes together with the text: with it empty, the next SaveSourceFile() asks for a
    // name instead of writing over the old file.
    m_app.SourceFileName.clear();
    forgetBreakpoints();
    setEditorText({});
    m_app.windows.VPpal->setCaption(CaptionEvent::NewDocument);
    m_app.windows.VPpal->applyMenuEvent(MenuEvent::NewDocument);
    ShowWindow(this);
}

namespace {

// The three file commands first ask which kind of file they are about; None is a cancel.
template <typename Source, typename Object>
void OnChosenKind(TOptar& optar, const QString& command, Source source, Object object) {
    // Calls at most one of the two functions, and before returning, so the callers' lambdas can
    // capture `this` without outliving it.
    switch (optar.choose(command)) {
    case FileKind::Source:
        source();
        break;
    case FileKind::Object:
        object();
        break;
    case FileKind::None:
        break;
    }
}

} // namespace

void TFuente::Abrir1Click() {
    OnChosenKind(
        *m_app.windows.Optar, QStringLiteral("ABRIR"), [this] { OpenSourceFile(); },
        [this] { OpenObjectFile(m_app); });
}

void TFuente::Guardar1Click() {
    OnChosenKind(
        *m_app.windows.Optar, QStringLiteral("GUARDAR"), [this] { SaveSourceFile(); },
        [this] { SaveObjectFile(m_app); });
}

void TFuente::Guardarcomo1Click() {
    OnChosenKind(
        *m_app.windows.Optar, QStringLiteral("GUARDAR COMO"), [this] { SaveSourceFileAs(); },
        [this] { SaveObjectFile(m_app); });
}

void TFuente::OpenSourceFile() {
    m_app.windows.Optar->hide();
    if (!saveQuestionBeforeDiscard())
        return;
    // The save question comes before this dialog, but nothing has been discarded yet: after a No
    // there and a cancel here, the text is still in the editor and still counts as modified.
    const std::optional<QString> path =
        m_app.dialogs.openFile(this, {QStringLiteral("ABRIR - Archivo Fuente"),
                                      kSourceFilter,
                                      kSourcePattern,
                                      {},
                                      Dialogs::PathMustExist | Dialogs::FileMustExist});
    if (path)
        loadSourceFile(*path);
}

void TFuente::OpenSourceFile(const QString& path) {
    m_app.windows.Optar->hide();
    if (saveQuestionBeforeDiscard())
        loadSourceFile(path);
}

// Expects the save question to be settled. Everything is read before anything is changed, so a
// failed read leaves the text, its name and the breakpoints as they were.
void TFuente::loadSourceFile(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SourceRead read = ReadSourceFile(pathBytes(path));
    if (!read.status) {
        // The wait pointer is taken back on both ways out, and here before the error box, which
        // waits for the user.
        RestoreNormalPointer();
        m_app.dialogs.error(this, pathText(read.status.message));
        return;
    }
    setEditorText(read.text);
    forgetBreakpoints();
    m_app.SourceFileName = path;
    m_app.windows.VPpal->setCaption(CaptionEvent::SourceFile, path);
    m_app.windows.VPpal->applyMenuEvent(MenuEvent::SourceFileOpened);
    ShowWindow(this);
    RestoreNormalPointer();
}

// Another document: its lines are not those the breakpoints were set on.
void TFuente::forgetBreakpoints() {
    m_app.debugger.clearAll();
    // Sent after the clearing, so whoever redraws the marks on this signal finds none left.
    emit m_app.debugEvents.marksChanged();
}

void TFuente::openRecovered(const RecoveredSource& source, std::unique_ptr<RecoverySlot> slot) {
    const QString path = pathText(source.fileName);
    setEditorText(source.text);
    // setEditorText() has just declared the text unmodified, but no file holds it, so the flag has
    // to be set again afterwards for the save question to appear.
    Memo->document()->setModified(true);
    m_app.SourceFileName = path;
    // Runs update() at once, which reads the file name and the text, so both must be in place by
    // now. It also undoes the settling done by setEditorText(), and takes over the slot.
    m_recovery->textRecovered(std::move(slot));
    if (path.isEmpty())
        m_app.windows.VPpal->setCaption(CaptionEvent::NewDocument);
    else
        m_app.windows.VPpal->setCaption(CaptionEvent::SourceFile, path);
    // The menu of a text to be saved, as "N&uevo" leaves it.
    m_app.windows.VPpal->applyMenuEvent(MenuEvent::NewDocument);
    ShowWindow(this);
}

// On failure the document stays modified and its recovery file is kept; only a written text is
// marked as saved and settled.
bool TFuente::writeTo(const QString& path) {
    const FileStatus written = WriteSourceFile(pathBytes(path), editorText());
    if (!written) {
        m_app.dialogs.error(this, pathText(written.message));
        return false;
    }
    Memo->document()->setModified(false);
    m_recovery->textSettled();
    m_app.windows.VPpal->setCaption(CaptionEvent::SourceFile, path);
    // A save can also run while the editor is hidden, and then it must not take the focus.
    if (isVisible()) {
        activateWindow();
        Memo->setFocus();
    }
    return true;
}

// Saves under the known name, or asks for one when there is none, so Cancelled can come back from
// here too. The callers rely on the three results: FormCloseQuery() stops only on Failed,
// saveQuestionBeforeDiscard() goes on only after Saved.
TFuente::SaveResult TFuente::SaveSourceFile() {
    m_app.windows.Optar->hide();
    if (m_app.SourceFileName.isEmpty())
        return SaveSourceFileAs();
    return writeTo(m_app.SourceFileName) ? SaveResult::Saved : SaveResult::Failed;
}

TFuente::SaveResult TFuente::SaveSourceFileAs() {
    m_app.windows.Optar->hide();
    const std::optional<QString> path =
        m_app.dialogs.saveFile(this, {QStringLiteral("GUARDAR COMO - Archivo Fuente"),
                                      kSaveFilter,
                                      kSourcePattern,
                                      {},
                                      Dialogs::OverwritePrompt | Dialogs::FileMustExist});
    // Nothing has changed yet: the document keeps its name, its flag and its recovery file.
    if (!path)
        return SaveResult::Cancelled;
    m_app.SourceFileName = *path;
    return writeTo(*path) ? SaveResult::Saved : SaveResult::Failed;
}

// Closing -----------------------------------------------------------------------------------

namespace {

QString saveQuestion(const QString& sourceFileName) {
    // Shows the name without its folder: a path ending in "ejemplos/suma.kv4" appears as
    // "suma.kv4".
    const QString name =
        sourceFileName.isEmpty() ? kUntitled : QFileInfo(sourceFileName).fileName();
    return QStringLiteral(" \u00BF Guardar los cambios hechos en \"  %1  \" ? ").arg(name);
}

} // namespace

// Uses Qt's own flag, which also goes back to false when the user undoes every edit made since it
// was last cleared.
bool TFuente::hasUnsavedChanges() const {
    return Memo->document()->isModified();
}

// Only ever sets CanClose to false, so callers must pass it in as true. After a No the modified
// flag stays set, and hasUnsavedChanges() still answers true for the hidden text.
void TFuente::FormCloseQuery(bool& CanClose) {
    m_closeSaveFailed = false;
    if (m_app.windows.VPpal)
        m_app.windows.VPpal->applyMenuEvent(MenuEvent::EditorClosing);
    if (!hasUnsavedChanges())
        return;
    // A wait pointer still shown would otherwise stay over the question.
    RestoreNormalPointer();
    switch (m_app.dialogs.confirmation(this, saveQuestion(m_app.SourceFileName),
                                       Dialogs::Question::YesNoCancel)) {
    case Dialogs::Button::Yes:
        // A cancelled save dialog still closes: the text stays in the hidden editor.
        if (SaveSourceFile() == SaveResult::Failed) {
            // Lets closeFromCerrar() tell a failed save from a Cancel, since both leave CanClose
            // false.
            m_closeSaveFailed = true;
            CanClose = false;
        }
        break;
    case Dialogs::Button::No:
        // Given up: the text stays in the hidden editor, but is no longer kept for recovery.
        m_recovery->textSettled();
        break;
    case Dialogs::Button::Cancel:
    case Dialogs::Button::Ok:
        CanClose = false;
        break;
    }
}

// Asks directly and then hides, without sending a close event, so the question is put once.
bool TFuente::closeEditor() {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        hide();
    return canClose;
}

void TFuente::closeEvent(QCloseEvent* event) {
    // The program ends: the main window has asked the save question already, and its answer
    // holds (the quit closes every window once more).
    if (m_app.windows.VPpal && m_app.windows.VPpal->isClosing()) {
        event->accept();
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

// False only when a save failed. After a Cancel, closeEditor() returns false and the window stays
// open, yet this returns true.
bool TFuente::closeFromCerrar() {
    closeEditor();
    return !m_closeSaveFailed;
}

// True means the caller may replace the text. Stricter than FormCloseQuery(): there the text lives
// on in the hidden editor, here it is about to be overwritten, so a cancelled save dialog counts
// as a no.
bool TFuente::saveQuestionBeforeDiscard() {
    if (!hasUnsavedChanges())
        return true;
    RestoreNormalPointer();
    switch (m_app.dialogs.confirmation(this, saveQuestion(m_app.SourceFileName),
                                       Dialogs::Question::YesNoCancel)) {
    case Dialogs::Button::Yes:
        // The text only goes once it is safely in its file.
        return SaveSourceFile() == SaveResult::Saved;
    case Dialogs::Button::No:
        // The recovery file is left in place for now; it goes when setEditorText() settles the new
        // text.
        return true;
    case Dialogs::Button::Cancel:
    case Dialogs::Button::Ok:
        return false;
    }
    // Any value not listed above keeps the text.
    return false;
}

} // namespace kv4
