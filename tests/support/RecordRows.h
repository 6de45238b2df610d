#pragma once

#include <QString>

// The row a list row builder makes of a raw record, on its own.
inline QString rowOf(void (*append)(const char* record, QString& row), const char* record) {
    QString row;
    append(record, row);
    return row;
}
