/*
 * Shows the machine's values as a two-column grid of labels, caption and value. The constructor
 * builds the rows from one table, and showValues() later finds the row for each formatted entry by
 * its name and sets text, weight and colour. The names in the table must therefore agree with
 * those that ValuesPanelRows() produces.
 */
#include "gui/windows/datapath/ValuesPanel.h"

#include <QGridLayout>
#include <QLabel>

#include <string_view>

#include "gui/kit/Fonts.h"
#include "gui/shared/ModelText.h"
#include "session/ValuesRows.h"

namespace kv4 {

namespace {

const QColor kEmphasis(255, 0, 0);

// The rows, top to bottom; the RI bits and text follow RI. TECL and PANT show in the MP row
// when RA names them.
const struct {
    // Used as the index into m_rows, so it has to be below kValueFieldCount.
    ValueField field;
    // Both the value label's object name and the key that showValues() looks for.
    const char* name;
    const char* caption;
} kRows[] = {
    {ValueField::A, "ValueA", "A"},
    {ValueField::X, "ValueX", "X"},
    {ValueField::CP, "ValueCP", "CP"},
    {ValueField::RA, "ValueRA", "RA"},
    {ValueField::RI, "ValueRI", "RI"},
    {ValueField::Z, "ValueZ", "Z"},
    {ValueField::EI, "ValueEI", "EI"},
    {ValueField::Word, "ValueWord", "MP[RA]"},
    {ValueField::Datos, "ValueDatos", "BUS DATOS"},
    {ValueField::Dir, "ValueDir", "BUS DIRECCIONES"},
    {ValueField::Dirint, "ValueDirint", "BUS DIRECCIONES INTERNO"},
    {ValueField::Alu, "ValueAlu", "salida de la ALU"},
    {ValueField::Cycle, "ValueCycle", "ciclo mostrado"},
    {ValueField::Counter, "ValueCounter", "contador de ciclos"},
};

} // namespace

ValuesPanel::ValuesPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ValuesPanel"));
    // Made first, because addRow() fetches it back through layout().
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    for (const auto& r : kRows) {
        m_rows[static_cast<int>(r.field)] = addRow(r.name, QString::fromLatin1(r.caption));
        if (r.field == ValueField::RI) {
            m_riBits = addRow("ValueRIBits", QString());
            m_riText = addRow("ValueRIText", QString());
        }
    }
    // An empty last row takes the spare height, so the rows stay together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

ValuesPanel::Row ValuesPanel::addRow(const char* objectName, const QString& caption) {
    auto* grid = static_cast<QGridLayout*>(layout());
    // One past the last row in use, so each call appends below the one before.
    const int at = grid->rowCount();
    Row row;
    row.name = new QLabel(caption, this);
    row.name->setFont(SmallFont(9, true));
    row.value = new QLabel(this);
    row.value->setObjectName(QString::fromLatin1(objectName));
    row.value->setFont(SmallFont(11));
    // Keeps QLabel from reading a text that looks like markup as rich text.
    row.value->setTextFormat(Qt::PlainText);
    // Room for a text as wide as this sample, measured after the font is set, so the column does
    // not change width as shorter values come and go.
    row.value->setMinimumWidth(
        row.value->fontMetrics().horizontalAdvance(QStringLiteral("000 0 0 0 000000")));
    grid->addWidget(row.name, at, 0);
    grid->addWidget(row.value, at, 1);
    return row;
}

void ValuesPanel::setRow(Row& row, const QString& text, bool changed) {
    // Weight and colour are set on both outcomes, so a row marked by one click returns to plain
    // black at the next call that does not mark it. emphasised() reads the mark back from the bold
    // weight.
    row.value->setText(text);
    QFont f = row.value->font();
    f.setBold(changed);
    row.value->setFont(f);
    QPalette p = row.value->palette();
    p.setColor(QPalette::WindowText, changed ? kEmphasis : QColor(Qt::black));
    row.value->setPalette(p);
}

void ValuesPanel::showValues(const DatapathValues& v, ValueFields changed, bool decimal) {
    for (const ValuesRow& r : ValuesPanelRows(v, changed, decimal)) {
        // The two RI rows have no field of their own and are told apart by name; the others are
        // looked up in kRows.
        Row* row = &m_riBits;
        if (std::string_view(r.name) == "ValueRIText")
            row = &m_riText;
        else if (std::string_view(r.name) != "ValueRIBits")
            for (const auto& k : kRows)
                if (std::string_view(r.name) == k.name)
                    row = &m_rows[static_cast<int>(k.field)];
        setRow(*row, UiText(r.text), r.emphasised);
        // This row's caption can change with the address, the others keep the one given at
        // construction.
        if (std::string_view(r.name) == "ValueWord")
            row->name->setText(QString::fromLatin1(r.caption.c_str()));
    }
}

QString ValuesPanel::text(ValueField f) const {
    const QLabel* value = m_rows[static_cast<int>(f)].value;
    // A field without a row in kRows has no label and reads as empty.
    return value ? value->text() : QString();
}

QString ValuesPanel::riBits() const {
    return m_riBits.value->text();
}

QString ValuesPanel::riText() const {
    return m_riText.value->text();
}

bool ValuesPanel::emphasised(ValueField f) const {
    const QLabel* value = m_rows[static_cast<int>(f)].value;
    return value && value->font().bold();
}

} // namespace kv4
