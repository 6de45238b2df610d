// Writes Guida.pdf, the printed manual of the help screen's link, from the program's own help
// pages: a title page with the contents, then one chapter per page of the help screen, A4.
//
//   makeguide <output.pdf>

#include "HelpTopic.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr HelpTopic kChapters[] = {HelpTopic::Start,     HelpTopic::Members,      HelpTopic::CourseArchives,
                                   HelpTopic::Lessons,   HelpTopic::MemberExport, HelpTopic::CourseExport,
                                   HelpTopic::Deadlines, HelpTopic::Backups,      HelpTopic::Privacy,
                                   HelpTopic::Attendance};

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The whole manual as HTML; `pages` holds each chapter's page number for the contents (zeros
// on the first pass, when they are not known yet).
QString manual(const QList<int>& pages) {
    QString html =
        QStringLiteral("<html><body style=\"font-family: 'DejaVu Sans', 'Liberation Sans', sans-serif;\">"
                       "<h1 align=\"center\" style=\"font-size: 28pt;\">Velvanta</h1>"
                       "<p align=\"center\" style=\"font-size: 16pt;\">Guida all'utilizzo del software</p>"
                       "<h2 style=\"font-size: 16pt;\">Indice</h2><table width=\"100%\" cellpadding=\"4\">");
    for (int i = 0; i < int(std::size(kChapters)); ++i)
        html += QStringLiteral("<tr><td>%1. %2</td><td align=\"right\">%3</td></tr>")
                    .arg(i + 1)
                    .arg(escaped(HelpTexts::title(kChapters[i])))
                    .arg(pages.value(i) ? QString::number(pages.value(i)) : QStringLiteral("00"));
    html += QStringLiteral("</table>");
    for (int i = 0; i < int(std::size(kChapters)); ++i) {
        html += QStringLiteral("<h2 style=\"font-size: 18pt; page-break-before: always;\">"
                               "<a name=\"c%1\"></a>%1. %2</h2>")
                    .arg(i + 1)
                    .arg(escaped(HelpTexts::title(kChapters[i])));
        const QStringList paragraphs = HelpTexts::text(kChapters[i]).split(QStringLiteral("\r\n\r\n"));
        for (const QString& p : paragraphs)
            html += QStringLiteral("<p align=\"justify\" style=\"font-size: 11pt;\">%1</p>").arg(escaped(p));
    }
    return html + QStringLiteral("</body></html>");
}

// The page (1-based) on which each chapter heading lands.
QList<int> chapterPages(QTextDocument& document) {
    QList<int> pages;
    const qreal pageHeight = document.pageSize().height();
    int chapter = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() != 2 || !b.text().startsWith(QString::number(chapter + 1) + u'.'))
            continue;
        const qreal top = document.documentLayout()->blockBoundingRect(b).top();
        pages.append(int(top / pageHeight) + 1);
        ++chapter;
    }
    return pages;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeguide <output.pdf>\n");
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Velvanta - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Velvanta"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    writer.setResolution(300);

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    // The first pass finds where the chapters fall; the second prints the contents with them.
    document.setHtml(manual({}));
    // In the units of the screen resolution, which print() scales to the writer's.
    document.setPageSize(writer.pageLayout()
                             .paintRectPixels(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()))
                             .size());
    const QList<int> pages = chapterPages(document);
    document.setHtml(manual(pages));
    if (chapterPages(document) != pages || pages.size() != int(std::size(kChapters))) {
        std::fprintf(stderr, "makeguide: the contents moved the chapters\n");
        return 1;
    }
    document.print(&writer);
    return 0;
}
