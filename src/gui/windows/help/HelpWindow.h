#pragma once

#include <QMainWindow>

class QLineEdit;
class QTextBrowser;

namespace kv4 {

// The program's help: an HTML manual with contents, back and forward, links between its pages
// and a search within the page shown.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    // Shows the manual's contents page.
    void openContents(const QString& file);

    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* findBox() const { return m_find; }

public slots:
    // Finds the text of the search box after the selection, from the top once past the end.
    void findNext();
    void findPrevious();

private:
    void find(bool backwards);
    void showFound(bool found);

    QTextBrowser* m_browser;
    QLineEdit* m_find;
    QString m_contents;
};

} // namespace kv4
