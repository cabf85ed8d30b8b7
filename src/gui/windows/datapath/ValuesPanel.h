#pragma once

#include <QWidget>

#include "datapath/Values.h"

class QLabel;

namespace kv4 {

// The values beside the diagram: registers, the word at RA, the buses in the cycle shown and
// the cycle counter, in decimal or octal; what the last click changed is shown in bold red.
class ValuesPanel : public QWidget {
    Q_OBJECT
public:
    explicit ValuesPanel(QWidget* parent);

    void showValues(const DatapathValues& v, ValueFields changed, bool decimal);

    // The text a row shows now, for tests.
    QString text(ValueField f) const;
    QString riBits() const;
    QString riText() const;
    bool emphasised(ValueField f) const;

private:
    struct Row {
        QLabel* name = nullptr;
        QLabel* value = nullptr;
    };
    Row addRow(const char* objectName, const QString& caption);
    void setRow(Row& row, const QString& text, bool changed);

    Row m_rows[kValueFieldCount];
    Row m_riBits;
    Row m_riText;
};

} // namespace kv4
