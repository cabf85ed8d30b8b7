#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <optional>
#include <vector>

#include "exec/Debugger.h"
#include "gui/shared/AppContext.h"
#include "session/ListingLines.h"

namespace kv4 {

// The listing's text with a margin for breakpoints: a click in the margin beside an
// instruction's line, or F9 on the caret's line, sets or clears a breakpoint on its address (a
// red mark), and the line of the instruction at CP is highlighted while debugging.
class ListingText : public QPlainTextEdit {
    Q_OBJECT
public:
    ListingText(AppContext& app, QWidget* parent);

    // The instructions of the assembly this listing shows, with their lines.
    void setPlacements(const std::vector<LinePlacement>& placements);

    // The address of the instruction on `line` (0 first), if it holds one.
    std::optional<std::uint16_t> addressOfLine(int line) const;
    // Sets or clears the breakpoint of `line`; false when the line holds no instruction.
    bool toggleBreakpoint(int line);
    // The line highlighted as the current instruction, -1 for none.
    int currentLine() const { return m_currentLine; }
    int marginWidth() const;
    QWidget* margin() const { return m_margin; }

    void paintMargin(QPaintEvent* event);
    // A click in the margin: the line's breakpoint, or a note that the line has no instruction.
    void marginPressed(int y);

    // How long the note stays, in milliseconds.
    static constexpr int kNoteTime = 2500;

public slots:
    // Highlights the line of the instruction at CP and scrolls to it.
    void showCurrentInstruction();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sayNoInstruction(const QTextCursor& line);

    AppContext& m_app;
    QWidget* m_margin;
    ListingLines m_lines;
    int m_currentLine = -1;
};

} // namespace kv4
