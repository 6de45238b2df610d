/*
 * Reads and writes one value in an INI-style text file decoded from CP1252. splitLines() keeps
 * each line with its own ending, so writeValue() can change or add the single key and write every
 * other line back unchanged. readValue() returns the first matching key found under a matching
 * section. storedPassword() and storePassword() wrap these two with Crypt and the CP1252
 * conversion.
 */
#include "PasswordStore.h"

#include "Cp1252.h"
#include "Crypt.h"
#include "FileError.h"
#include "ProgramFolder.h"
#include "TextRules.h"
#include "WholeFile.h"

#include <QFile>

namespace {

const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

struct Line {
    QString text;
    QString ending; // "\r\n", "\n" or "" on a last line without one
};

// Splits only on \n and folds a \r just before it into the ending, while a lone \r stays in the
// text. A trailing newline adds no empty last line, and empty content gives no lines at all.
QList<Line> splitLines(const QString& content) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype nl = content.indexOf(u'\n', start);
        if (nl < 0) {
            lines.append({content.mid(start), QString()});
            break;
        }
        const bool crlf = nl > start && content.at(nl - 1) == u'\r';
        lines.append({content.mid(start, nl - start - (crlf ? 1 : 0)),
                      crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = nl + 1;
    }
    return lines;
}

QString sectionName(const QString& line) {
    const QString t = TextRules::trimmed(line);
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return TextRules::trimmed(t.mid(1, t.size() - 2));
    return {};
}

// The key name matches case-insensitively. The value is trimmed and one pair of matching quotes is
// stripped, so Valore = "abc" reads as abc.
bool isKeyLine(const QString& line, QString* value = nullptr) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || TextRules::trimmed(line.left(eq)).compare(kKey, Qt::CaseInsensitive) != 0)
        return false;
    if (value) {
        QString v = TextRules::trimmed(line.mid(eq + 1));
        if (v.size() >= 2 &&
            ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

// A missing file is not an error: exists is false and the content is empty, which reads as no
// value and lets writeValue create the file.
QString readContent(bool* exists) {
    QFile file(PasswordStore::fileName());
    *exists = file.exists();
    if (!*exists)
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("cannot read the password store: " + file.errorString().toStdString());
    return Cp1252::decode(file.readAll());
}

} // namespace

namespace PasswordStore {

QString fileName() {
    return ProgramFolder::file(QStringLiteral("unins000.dll"));
}

QString readValue() {
    bool exists = false;
    const QList<Line> lines = splitLines(readContent(&exists));
    bool inSection = false;
    for (const Line& line : lines) {
        const QString section = sectionName(line.text);
        if (!section.isEmpty()) {
            inSection = section.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line.text, &value))
            return value;
    }
    return {};
}

void writeValue(const QString& value) {
    bool exists = false;
    QList<Line> lines = splitLines(readContent(&exists));
    const QString keyLine = kKey + u'=' + value;

    // Only the first matching section is searched, and the scan stops at the next section header
    // or at the first key. lastInSection follows the last non-blank line, so a new key goes right
    // after the section's content and before any blank lines that come before the next section.
    qsizetype sectionAt = -1, keyAt = -1, lastInSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString section = sectionName(lines[i].text);
        if (!section.isEmpty()) {
            if (sectionAt >= 0)
                break;
            if (section.compare(kSection, Qt::CaseInsensitive) == 0)
                sectionAt = lastInSection = i;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (!TextRules::trimmed(lines[i].text).isEmpty())
            lastInSection = i;
        if (isKeyLine(lines[i].text)) {
            keyAt = i;
            break;
        }
    }

    const QString crlf = QStringLiteral("\r\n");
    if (keyAt >= 0) {
        lines[keyAt].text = keyLine;
    } else if (sectionAt >= 0) {
        // A last line with no break gets CRLF first, so the inserted line does not join it.
        if (lines[lastInSection].ending.isEmpty())
            lines[lastInSection].ending = crlf;
        lines.insert(lastInSection + 1, {keyLine, crlf});
    } else {
        // With no such section in the file, one is appended at the end with CRLF endings, after
        // giving any unterminated last line a break.
        if (!lines.isEmpty() && lines.last().ending.isEmpty())
            lines.last().ending = crlf;
        lines.append({u'[' + kSection + u']', crlf});
        lines.append({keyLine, crlf});
    }

    QString content;
    for (const Line& line : lines)
        content += line.text + line.ending;

    WholeFile::write(fileName(), Cp1252::encode(content));
}

bool fitsStore(const QString& password) {
    return password.size() <= kMaxLength && Cp1252::canEncode(password);
}

QString storedPassword() {
    return TextRules::trimmed(Cp1252::decode(Crypt::decode(readValue())));
}

void storePassword(const QString& password) {
    writeValue(TextRules::trimmed(Crypt::encode(Cp1252::encode(password))));
}

} // namespace PasswordStore
