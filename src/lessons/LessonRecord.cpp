/*
 * Converts a lesson card to and from its fixed record of kSize bytes, field by field through the
 * offsets in kFields. It also splits the participants text at its line breaks and joins it back.
 */
#include "LessonRecord.h"

#include "Cp1252.h"
#include "TextRules.h"

#include <cstring>

namespace LessonRecord {

QByteArray encode(const TSchedaLezione& card) {
    QByteArray bytes(kSize, '\0');
    for (const Field& field : kFields) {
        // Cut to the size less one so the zero-filled record keeps a terminating zero: Data, 11
        // bytes, holds at most 10.
        const QByteArray text = Cp1252::encode(card.*field.member).left(field.size - 1);
        std::memcpy(bytes.data() + field.offset, text.constData(), size_t(text.size()));
    }
    return bytes;
}

QByteArrayView storedBytes(const char* bytes, const Field& field) {
    const char* start = bytes + field.offset;
    // No zero byte within the field means its text fills every byte, so the view takes the whole
    // field.
    const void* zero = std::memchr(start, 0, size_t(field.size));
    return QByteArrayView(start, zero ? static_cast<const char*>(zero) - start : field.size);
}

QString readField(const char* bytes, const Field& field) {
    const QByteArrayView view = storedBytes(bytes, field);
    return Cp1252::decode(view.data(), view.size());
}

TSchedaLezione decode(const char* bytes) {
    TSchedaLezione card;
    for (const Field& field : kFields)
        card.*field.member = readField(bytes, field);
    return card;
}

QString confirmedText(bool confirmed) {
    return confirmed ? QStringLiteral("Sì") : QStringLiteral("No");
}

std::optional<bool> confirmedFlag(const QString& value) {
    const QString flag = TextRules::trimmed(value);
    if (flag == QStringLiteral("Sì"))
        return true;
    if (flag == QStringLiteral("No"))
        return false;
    return std::nullopt;
}

QStringList participantLines(const QString& stored) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored.at(i);
        if (c == u'\r' || c == u'\n') {
            // CR followed by LF counts as one break: "a\r\nb\rc" gives a, b and c.
            if (c == u'\r' && i + 1 < stored.size() && stored.at(i + 1) == u'\n')
                ++i;
            lines.append(line);
            line.clear();
        } else {
            line.append(c);
        }
    }
    // The last line is always added, so an empty text gives one empty line, and a trailing break
    // gives an empty last line.
    lines.append(line);
    return lines;
}

QString storedParticipants(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace LessonRecord
