#include "gui/shared/SourceHighlighter.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <string>

#include "core/Charset.h"

namespace kv4 {

namespace {

// Lines coloured at once after the text was replaced where each line must be visited anyway,
// and at each idle turn after that (well under a millisecond).
constexpr int kFirstLines = 120;
constexpr int kIdleLines = 150;

struct Style {
    const char* light;
    const char* dark;
    bool bold = false;
    bool italic = false;
};

// In TokenClass order.
constexpr std::array<Style, kTokenClasses> kStyles = {{
    {"#0033b3", "#82aaff", true},        // Mnemonic
    {"#8a1c9e", "#d6a0ff", true},        // Directive
    {"#00727a", "#4ec9b0"},              // Register
    {"#b34700", "#ffb86c"},              // Sign
    {"#1a7f37", "#a5d96a"},              // Number
    {"#b8004f", "#ff7aa8", true},        // Label
    {"#7a5200", "#e5c07b", true},        // SymbolDefinition
    {"#5a4a9c", "#b4a8ff"},              // SymbolUse
    {"#6e6e6e", "#a8a8a8", false, true}, // Comment
    {"#9a9a9a", "#808080", false, true}, // Ignored
    {"#d00000", "#ff6060"},              // Bad
}};

} // namespace

TokenFormats SourceTokenFormats(bool darkBackground) {
    TokenFormats formats;
    for (std::size_t i = 0; i < kTokenClasses; ++i) {
        const Style& s = kStyles[i];
        QTextCharFormat& f = formats[i];
        f.setForeground(QColor(QLatin1String(darkBackground ? s.dark : s.light)));
        if (s.bold)
            f.setFontWeight(QFont::Bold);
        f.setFontItalic(s.italic);
    }
    // Rejected text also carries the spelling checkers' wavy line, for those who see no red.
    QTextCharFormat& bad = formats[static_cast<std::size_t>(TokenClass::Bad)];
    bad.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    bad.setUnderlineColor(bad.foreground().color());
    return formats;
}

bool HasDarkBackground(const QPalette& palette) {
    return palette.color(QPalette::Base).lightnessF() < 0.5;
}

SourceHighlighter::SourceHighlighter(QTextDocument* document, bool darkBackground,
                                     SourceStart start)
    : QSyntaxHighlighter(document), m_formats(SourceTokenFormats(darkBackground)),
      m_start(std::move(start)) {
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, [this] { colourLines(kIdleLines); });
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int) { linesChanged(position); });
}

void SourceHighlighter::replaceText(const std::function<void()>& replace, int shownLines) {
    // Unhooked from the document, the highlighter does not even visit the new lines; where
    // Qt's own connection is not found, each line is visited and skipped.
    QTextDocument* doc = document();
    const char* change = SIGNAL(contentsChange(int, int, int));
    const char* reformat = SLOT(_q_reformatBlocks(int, int, int));
    const bool unhooked = doc != nullptr && disconnect(doc, change, this, reformat);
    m_skipping = !unhooked;
    replace();
    m_skipping = false;
    if (unhooked) {
        connect(doc, change, this, reformat);
        m_nextLine = 0;
        colourLines(std::max(shownLines, 1));
    } else {
        m_nextLine = kFirstLines;
        colourLines(0);
    }
}

void SourceHighlighter::colourLines(int count) {
    QTextDocument* doc = document();
    const int lines = doc != nullptr ? doc->blockCount() : 0;
    const int last = std::min(m_nextLine + count, lines);
    if (count > 0 && m_nextLine < last) {
        // Qt's own reformatting colours the lines in one pass; where it is not found, line by
        // line.
        const int from = doc->findBlockByNumber(m_nextLine).position();
        const QTextBlock end = doc->findBlockByNumber(last - 1);
        const int length = end.position() + end.length() - 1 - from;
        m_colouring = true;
        if (!QMetaObject::invokeMethod(this, "_q_reformatBlocks", Q_ARG(int, from), Q_ARG(int, 0),
                                       Q_ARG(int, length))) {
            for (QTextBlock b = doc->findBlockByNumber(m_nextLine); b.isValid(); b = b.next()) {
                rehighlightBlock(b);
                if (b == end)
                    break;
            }
        }
        m_colouring = false;
        m_nextLine = last;
    }
    if (m_nextLine < lines)
        m_idle.start();
    else
        m_idle.stop();
}

void SourceHighlighter::linesChanged(int position) {
    // A line removed above the idle colouring's place moves the lines it has not reached yet up.
    if (m_colouring || !m_idle.isActive())
        return;
    m_nextLine = std::min(m_nextLine, document()->findBlock(position).blockNumber());
}

void SourceHighlighter::highlightBlock(const QString& text) {
    if (m_skipping && currentBlock().blockNumber() >= kFirstLines)
        return;
    const int from = m_start ? m_start(text) : 0;
    if (from < 0 || from >= text.size())
        return;
    // One byte per character, so the reader's columns are the editor's; what has no
    // Windows-1252 byte is no letter, digit or sign of the language.
    std::string line(static_cast<std::size_t>(text.size() - from), '\x7f');
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            line[static_cast<std::size_t>(i - from)] = static_cast<char>(c);
        } else if (const auto byte = CodePointToCp1252(c)) {
            line[static_cast<std::size_t>(i - from)] = static_cast<char>(*byte);
        }
    }
    for (const TokenSpan& s : SourceLineTokens(line))
        setFormat(from + s.start, s.length, m_formats[static_cast<std::size_t>(s.kind)]);
}

} // namespace kv4

namespace kv4 {

int ShownLines(const QPlainTextEdit& edit) {
    return edit.viewport()->height() / std::max(1, edit.fontMetrics().lineSpacing()) + 2;
}

} // namespace kv4
