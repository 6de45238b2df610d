#include "TestFolder.h"

#include "Clock.h"
#include "Formats.h"
#include "ProgramFolder.h"

#include <QFile>
#include <QTest>

namespace {
void applyFormats() {
    Formats::applyProcessWide();
}
} // namespace

// As the application object does at the program's start: every test program that links the
// test world gets the program's formats before its first screen.
Q_COREAPP_STARTUP_FUNCTION(applyFormats)

TestFolder::TestFolder() {
    QVERIFY2(m_dir.isValid(), "temporary folder");
    ProgramFolder::setPathForTesting(m_dir.path());
    Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0)));
}

TestFolder::~TestFolder() {
    ProgramFolder::setPathForTesting({});
    Clock::setFixedForTesting({});
}

QString TestFolder::folder() const {
    return m_dir.path() + u'/';
}

QByteArray TestFolder::readFile(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TestFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void TestFolder::setNow(const QDateTime& moment) {
    Clock::setFixedForTesting(moment);
}

void TestFolder::makeFolderUnusable() {
    writeFile(QStringLiteral("not-a-folder"), "x");
    ProgramFolder::setPathForTesting(m_dir.path() + QStringLiteral("/not-a-folder"));
}
