#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// One member card as the archive file Archivio_Iscritti.pro holds it: 32 length-prefixed
// Windows-1252 text fields packed without gaps, 3189 bytes. Every field is a length byte L
// followed by its capacity N of bytes, the first L being the text. The field names are those of
// the editor controls that fill them, which do not always say what they hold (Gruppo is the
// weight, Professione the height, Studio the courses, Ente the level, Armi / Porto / InizioPor /
// FinePor the dance partner).
class MemberRecord {
public:
    enum Field {
        Tiratore,
        Sesso,
        DataNasc,
        Cittadinanza,
        LuogoNasc,
        Indirizzo,
        Citta,
        Cap,
        Nazione,
        CodFisc,
        Gruppo,
        Professione,
        Studio,
        Ente,
        Email,
        Tel,
        Cel,
        Tessera,
        Quota,
        InizioTes,
        FineTes,
        Armi,
        Porto,
        InizioPor,
        FinePor,
        Note,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03,
    };
    static constexpr int kFieldCount = 32;
    static constexpr int kSize = 3189;

    struct Layout {
        const char* name; // the record field name, also the editor control name without "txt"/"lbl"
        int offset;       // of the length byte, from the start of the record
        int capacity;     // N: bytes of text the field holds
    };
    static const std::array<Layout, kFieldCount>& layout();
    static const Layout& layout(Field field) { return layout()[field]; }

    QString value(Field field) const { return m_values[field]; }
    void setValue(Field field, const QString& text) { m_values[field] = text; }

    // Each field trimmed, converted to Windows-1252 ('?' for what the code page lacks) and cut
    // to its capacity; the bytes after the text are zero.
    QByteArray toBytes() const;
    // Reads kSize bytes. Each text is trimmed; a length byte above the capacity, which only a
    // damaged file holds, reads the whole capacity.
    static MemberRecord fromBytes(const char* data);
    static MemberRecord fromBytes(const QByteArray& bytes);
    // One field of a record of kSize bytes, read by the same rule, for scans that look at a
    // few fields of every card.
    static QString readField(const char* data, Field field);
    // The stored bytes of one field, untrimmed and undecoded, for readers that decode many
    // values in one go.
    static QByteArrayView storedText(const char* data, Field field);
    // The same field as its stored bytes, trimmed, without decoding them.
    static QByteArrayView fieldBytes(const char* data, Field field);

    bool operator==(const MemberRecord&) const = default;

private:
    std::array<QString, kFieldCount> m_values;
};
