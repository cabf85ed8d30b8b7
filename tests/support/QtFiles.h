#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace kv4 {

// The bytes of a file, or "<missing>" when it cannot be opened, so a comparison shows which.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace kv4
