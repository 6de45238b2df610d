#include "TestEnv.h"

#include "CallerTargets.h"
#include "Clock.h"
#include "Formats.h"
#include "ProgramFolder.h"
#include "TMisc.h"

#include <QFile>
#include <QTest>

// As the application object does at the program's start: every test program that links the
// test world gets the program's formats before its first screen.
namespace {
void applyFormats() {
    Formats::applyProcessWide();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(applyFormats)

TestEnv::TestEnv() {
    QVERIFY2(m_dir.isValid(), "temporary folder");
    ProgramFolder::setPathForTesting(m_dir.path());
    Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0)));
    Messages::setHandlerForTesting([this](Messages::Kind kind, const QString& title, const QString& text) {
        messages.append({kind, title, text});
        if (kind != Messages::Kind::Confirmation)
            return false;
        return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
    });
    FileDialogs::setHandlerForTesting([this](const FileDialogs::Request& request) {
        dialogRequests.append(request);
        return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
    });
    TMisc::setHandlerForTesting([this](const QString& command) { opened.append(command); });
    PrintService::setHandlerForTesting([this](PrintService::Request request, const PreparedReport& report) {
        if (failPrinting)
            failPrinting();
        else
            printed.append({request, report});
    });
}

TestEnv::~TestEnv() {
    ProgramFolder::setPathForTesting({});
    Clock::setFixedForTesting({});
    Messages::setHandlerForTesting({});
    FileDialogs::setHandlerForTesting({});
    TMisc::setHandlerForTesting({});
    PrintService::setHandlerForTesting({});
}

QString TestEnv::folder() const {
    return m_dir.path() + u'/';
}

QByteArray TestEnv::readFile(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TestEnv::writeFile(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void TestEnv::setNow(const QDateTime& moment) {
    Clock::setFixedForTesting(moment);
}

void TestEnv::makeFolderUnusable() {
    writeFile(QStringLiteral("not-a-folder"), "x");
    ProgramFolder::setPathForTesting(m_dir.path() + QStringLiteral("/not-a-folder"));
}
