#include "HelpTopic.h"
#include "PrintedReports.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

// Guida.pdf, the manual the help screen opens, is made by the build beside the executable.
class TestManual : public QObject {
    Q_OBJECT
private slots:
    void holdsEveryHelpPage();
};

void TestManual::holdsEveryHelpPage() {
    const QString pdf = QStringLiteral(QT_TESTCASE_BUILDDIR "/Guida.pdf");
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian package poppler-utils) is not installed");
    // Compatibility form: the typeface's ligatures ("ﬁ") read as their letters.
    const QString text =
        pdfToolOutput(QStringLiteral("pdftotext"),
                      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
            .normalized(QString::NormalizationForm_KC)
            .simplified();
    QVERIFY(text.startsWith(QStringLiteral("Velvanta Guida all'utilizzo del software Indice")));
    for (HelpTopic topic :
         {HelpTopic::Start, HelpTopic::Members, HelpTopic::CourseArchives, HelpTopic::Lessons,
          HelpTopic::MemberExport, HelpTopic::CourseExport, HelpTopic::Deadlines, HelpTopic::Backups,
          HelpTopic::Privacy, HelpTopic::Attendance}) {
        const QString title = HelpTexts::title(topic);
        QVERIFY2(text.count(title) >= 2, qPrintable(title)); // in the contents and as a heading
        // The last paragraph of the page closes its chapter, so the text came whole.
        const QString last = HelpTexts::text(topic).split(QStringLiteral("\r\n\r\n")).last();
        QVERIFY2(text.contains(last.simplified()), qPrintable(title));
    }
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
