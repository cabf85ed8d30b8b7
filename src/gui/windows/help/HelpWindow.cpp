/*
 * Shows an HTML manual in a text browser, under a toolbar for history and text search.
 * openContents() loads the first page and remembers it for the "Contenido" button. Both search
 * directions meet in find(), which wraps round once and reports through showFound() by tinting the
 * search box.
 */
#include "gui/windows/help/HelpWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>

#include "gui/kit/Fonts.h"

namespace kv4 {

// Qt::Window makes this a window of its own even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_browser(new QTextBrowser(this)),
      m_find(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Ayuda de KORVALE+i4"));
    resize(760, 560);
    setFont(TahomaFont(13));

    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setFont(TahomaFont(14));
    m_browser->document()->setDocumentMargin(12);
    setCentralWidget(m_browser);

    QToolBar* bar = addToolBar(QStringLiteral("Ayuda"));
    bar->setObjectName(QStringLiteral("HelpBar"));
    bar->setMovable(false);
    QAction* contents = bar->addAction(QStringLiteral("Contenido"));
    contents->setObjectName(QStringLiteral("HelpContents"));
    QAction* back = bar->addAction(QStringLiteral("Atr\u00E1s"));
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setShortcut(QKeySequence::Back);
    // The history buttons start disabled; the browser's signals connected below switch them as
    // pages are visited.
    back->setEnabled(false);
    QAction* forward = bar->addAction(QStringLiteral("Adelante"));
    forward->setObjectName(QStringLiteral("HelpForward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(" Buscar: "), bar));
    m_find->setObjectName(QStringLiteral("HelpFind"));
    m_find->setClearButtonEnabled(true);
    m_find->setMaximumWidth(220);
    bar->addWidget(m_find);
    QAction* next = bar->addAction(QStringLiteral("Siguiente"));
    next->setObjectName(QStringLiteral("HelpFindNext"));
    QAction* previous = bar->addAction(QStringLiteral("Anterior"));
    previous->setObjectName(QStringLiteral("HelpFindPrevious"));

    auto* findShortcut = new QAction(this);
    findShortcut->setShortcut(QKeySequence::Find);
    // The action is in no menu or toolbar, so it is added to the window itself for its shortcut to
    // work.
    addAction(findShortcut);
    connect(findShortcut, &QAction::triggered, this, [this] {
        m_find->setFocus();
        m_find->selectAll();
    });

    connect(contents, &QAction::triggered, this, [this] {
        // Empty until openContents() has been called; the button then does nothing.
        if (!m_contents.isEmpty())
            m_browser->setSource(QUrl::fromLocalFile(m_contents));
    });
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_find, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    // Typing does not search, it just clears the tint left by the last failed search.
    connect(m_find, &QLineEdit::textEdited, this, [this] { showFound(true); });
    connect(next, &QAction::triggered, this, &HelpWindow::findNext);
    connect(previous, &QAction::triggered, this, &HelpWindow::findPrevious);
}

void HelpWindow::openContents(const QString& file) {
    // Made absolute so that the URL does not depend on the folder the program runs in.
    m_contents = QFileInfo(file).absoluteFilePath();
    m_browser->setSearchPaths({QFileInfo(file).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(m_contents));
}

void HelpWindow::findNext() {
    find(false);
}
void HelpWindow::findPrevious() {
    find(true);
}

void HelpWindow::find(bool backwards) {
    const QString text = m_find->text();
    if (text.isEmpty())
        return;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // Searches from the browser's cursor, so repeated calls go from match to match.
    if (m_browser->find(text, flags)) {
        showFound(true);
        return;
    }
    // Past the end (or the start): go round once.
    QTextCursor cursor = m_browser->textCursor();
    // If the one match lies above the cursor, the forward search fails, the cursor goes to the
    // start and the second search finds it.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    const bool found = m_browser->find(text, flags);
    // With no match anywhere the page keeps no selection, and its cursor stays at the end from
    // which the second search began.
    if (!found) {
        cursor.clearSelection();
        m_browser->setTextCursor(cursor);
    }
    showFound(found);
}

void HelpWindow::showFound(bool found) {
    // A text that is not on the page tints the search box until the text changes.
    QPalette pal = m_find->palette();
    // The normal colour is taken from the window's palette, as the box's own may still hold the
    // tint.
    pal.setColor(QPalette::Base, found ? palette().color(QPalette::Base) : QColor(255, 210, 210));
    m_find->setPalette(pal);
}

} // namespace kv4
