#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTimer>
#include <array>
#include <functional>

#include "asm/SourceTokens.h"

class QPalette;
class QPlainTextEdit;

namespace kv4 {

inline constexpr std::size_t kTokenClasses = static_cast<std::size_t>(TokenClass::Bad) + 1;
using TokenFormats = std::array<QTextCharFormat, kTokenClasses>;

// The colour of each kind of piece, readable on a light background or on a dark one.
TokenFormats SourceTokenFormats(bool darkBackground);
bool HasDarkBackground(const QPalette& palette);
// How many lines a text box shows, the last one in part.
int ShownLines(const QPlainTextEdit& edit);

// Colours source text by what the assembler's reader takes each piece for. A document whose lines
// hold the source after some other text (the listing) names where the source starts.
class SourceHighlighter : public QSyntaxHighlighter {
public:
    using SourceStart = std::function<int(const QString& line)>;

    SourceHighlighter(QTextDocument* document, bool darkBackground, SourceStart start = {});

    // Runs `replace`, which replaces the whole text: the first lines are coloured at once, the
    // rest while the program is idle, so a full-size source opens about as fast as plain text.
    // `shownLines` is how many lines the window shows.
    void replaceText(const std::function<void()>& replace, int shownLines);
    // Whether lines still wait for their colours.
    bool colouringPending() const { return m_idle.isActive(); }

protected:
    void highlightBlock(const QString& text) override;

private:
    void colourLines(int count);
    void linesChanged(int position);

    TokenFormats m_formats;
    SourceStart m_start;
    QTimer m_idle;
    bool m_skipping = false;
    bool m_colouring = false;
    int m_nextLine = 0;
};

} // namespace kv4
