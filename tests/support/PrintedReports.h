#pragma once

#include "PreparedReport.h"

#include <QProcess>
#include <QStringList>

// The laid-out items of that name and kind on one page, in printing order.
inline QList<const LaidItem*> itemsNamed(const LaidPage& page, const QString& name,
                                         LaidItem::Kind kind = LaidItem::Kind::Text) {
    QList<const LaidItem*> found;
    for (const LaidItem& item : page.items)
        if (item.kind == kind && item.name == name)
            found.append(&item);
    return found;
}

// The same over every page of the report.
inline QList<const LaidItem*> itemsNamed(const PreparedReport& report, const QString& name,
                                         LaidItem::Kind kind = LaidItem::Kind::Text) {
    QList<const LaidItem*> found;
    for (const LaidPage& page : report.pages)
        found += itemsNamed(page, name, kind);
    return found;
}

// What a PDF reading tool (pdfinfo, pdftotext, pdffonts) prints, as UTF-8; empty when it fails.
inline QString pdfToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
