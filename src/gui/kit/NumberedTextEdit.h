#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

namespace kv4 {

// A plain text box with the line numbers in a left margin (in the text's font, the caret's line
// emphasised) and at most one marked line: the line an error names, shown with a background
// and a sign in the margin until that line is edited or the mark is cleared.
class NumberedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NumberedTextEdit(QWidget* parent = nullptr);

    // `line` counts from 0; the caret stays where it is.
    void markLine(int line);
    void clearMark();
    // The marked line, -1 when none.
    int markedLine() const;

    int marginWidth() const;
    QWidget* margin() const { return m_margin; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A paste or a drop that carries no data at all (an empty clipboard under X11) inserts
    // nothing: Qt's own insertion reads the first of its formats unchecked.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    friend class LineNumberMargin;
    void paintMargin(QPaintEvent* event);
    void updateMarginWidth();
    void updateMargin(const QRect& rect, int dy);
    void showMark();
    void contentsChanged();

    QWidget* m_margin = nullptr;
    QTextCursor m_mark; // at the marked line; null when none
    QString m_markText;
};

} // namespace kv4
