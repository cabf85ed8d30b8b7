#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include "support/Files.h"

namespace kv4 {

// The bytes of a file, or "<missing>" when there is none, so a comparison shows which.
inline QByteArray ReadAll(const QString& path) {
    if (!QFile::exists(path))
        return "<missing>";
    return QByteArray::fromStdString(readBytes(QFile::encodeName(path).toStdString()));
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QVERIFY2(writeBytes(QFile::encodeName(path).toStdString(), bytes.toStdString()),
             qPrintable(path));
}

} // namespace kv4
