#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <string>
#include <vector>

#include "gui/shared/AppContext.h"

class QPlainTextEdit;

namespace kv4 {

class SourceHighlighter;
class ListingText;

// "LISTADO DE ENSAMBLADOR": each "&Listado" makes another one, holding the listing of the last
// assembly as it was at that moment.
class TListado : public QMainWindow {
    Q_OBJECT
public:
    TListado(AppContext& app, QWidget* parent);

    // "&Listado": builds the listing of the last assembly in a new listing window.
    static TListado* Listado1Click(AppContext& app);
    // The same for given editor lines (Windows-1252) shown in the editor's font.
    static TListado* ShowListing(AppContext& app, const std::vector<std::string>& editorLines,
                                 const QFont& editorFont);

    QPlainTextEdit* memolist() const;
    // The same, with its breakpoint margin.
    ListingText* listingText() const { return m_memolist; }
    // The lines as they are printed: the window scrolls a long line sideways, but on paper it
    // gives one piece per row it would take wrapped at the window's width.
    QStringList shownLines() const;

public slots:
    void Guardar1Click();
    void Imprimir1Click();
    void Cerrar1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    AppContext& m_app;
    ListingText* m_memolist = nullptr;
    SourceHighlighter* m_highlighter = nullptr;
    std::vector<std::string> m_listing; // the text as a listing file holds it
};

} // namespace kv4
