#pragma once

#include "PreparedReport.h"
#include "PrintService.h"

#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>

// Every report the code under test handed to the print service while a TestEnv lived (TestEnv::
// prints()), and a way to make printing fail.
struct PrintLog {
    struct Printed {
        PrintService::Request request;
        PreparedReport report;
    };
    QList<Printed> printed;
    std::function<void()> failPrinting; // when set, runs in place of printing: it may raise
};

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

// The screen in front of a card printout: its name, caption and size, no close button, Annulla on
// the left and the main button with its caption on the right, both 145 x 28.
inline void checkPrintScreen(const QDialog* screen, const QString& name, const QString& caption, QSize size,
                             const QString& mainButton) {
    QCOMPARE(screen->objectName(), name);
    QCOMPARE(screen->windowTitle(), caption);
    QCOMPARE(screen->size(), size);
    QVERIFY(!(screen->windowFlags() & Qt::WindowCloseButtonHint));
    auto* cancel = screen->findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
    auto* main = screen->findChild<QPushButton*>(QStringLiteral("btnStampa"));
    QVERIFY(cancel && main);
    QCOMPARE(cancel->text(), QStringLiteral("Annulla"));
    QCOMPARE(main->text(), mainButton);
    QCOMPARE(cancel->size(), QSize(145, 28));
    QCOMPARE(main->size(), QSize(145, 28));
    QVERIFY(cancel->x() < main->x());
    QVERIFY(screen->rect().contains(main->geometry()));
}
