/*
 * Checks the check digit of an 11-digit VAT number and looks up the issuing office. The office
 * table is built once, on the first lookup, and shared by every later call. check works only on
 * the text it is given and keeps no state.
 */
#include "VatNumber.h"

#include "TextRules.h"

#include <QHash>

#include <iterator>

namespace {

// Accepts only ASCII 0 to 9, unlike QChar::isDigit, which also accepts the digits of other
// scripts; a full-width digit therefore makes isDigitsOnly false.
bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Keys are three-digit strings with leading zeros: index 0 becomes "001" for the first name and
// index 101 becomes "102". A code other than those and 120 or 121 has no entry.
const QHash<QString, QString>& offices() {
    static const QHash<QString, QString> table = [] {
        // Codes 001 to 102 without gaps, then 120 and 121, which took over the names of 101 and
        // 102.
        static const char16_t* const kNames[] = {
            u"Torino",
            u"Vercelli",
            u"Novara",
            u"Cuneo",
            u"Asti",
            u"Alessandria",
            u"Aosta",
            u"Imperia",
            u"Savona",
            u"Genova 1",
            u"La Spezia",
            u"Varese",
            u"Como",
            u"Sondrio",
            u"Milano 1",
            u"Bergamo",
            u"Brescia 1",
            u"Pavia",
            u"Cremona",
            u"Mantova",
            u"Bolzano",
            u"Trento",
            u"Verona",
            u"Vicenza",
            u"Belluno",
            u"Treviso",
            u"Venezia",
            u"Padova",
            u"Rovigo",
            u"Udine",
            u"Gorizia",
            u"Trieste",
            u"Piacenza",
            u"Parma",
            u"Reggio Emilia",
            u"Modena",
            u"Bologna 1",
            u"Ferrara",
            u"Ravenna",
            u"Forlì",
            u"Pesaro",
            u"Ancona",
            u"Macerata",
            u"Ascoli Piceno",
            u"Massa Carrara",
            u"Lucca",
            u"Pistoia",
            u"Firenze 1",
            u"Livorno",
            u"Pisa",
            u"Arezzo",
            u"Siena",
            u"Grosseto",
            u"Perugia",
            u"Terni",
            u"Viterbo",
            u"Rieti",
            u"Roma 1",
            u"Latina",
            u"Frosinone",
            u"Caserta",
            u"Benevento",
            u"Napoli 1",
            u"Avellino",
            u"Salerno",
            u"Aquila",
            u"Teramo",
            u"Pescara",
            u"Chieti",
            u"Campobasso",
            u"Foggia",
            u"Bari",
            u"Taranto",
            u"Brindisi",
            u"Lecce",
            u"Potenza",
            u"Matera",
            u"Cosenza",
            u"Catanzaro",
            u"Reggio Calabria",
            u"Trapani",
            u"Palermo",
            u"Messina",
            u"Agrigento",
            u"Caltanissetta",
            u"Enna",
            u"Catania",
            u"Ragusa",
            u"Siracusa",
            u"Sassari",
            u"Nuoro",
            u"Cagliari",
            u"Pordenone",
            u"Isernia",
            u"Oristano",
            u"Monza (Milano 2)",
            u"Prato (Firenze 2)",
            u"Brescia 2",
            u"Chiavari (Genova 2)",
            u"Roma 2",
            u"Bologna 2",
            u"Napoli 2",
        };
        static_assert(std::size(kNames) == 102);
        QHash<QString, QString> t;
        for (int i = 0; i < 102; ++i)
            t.insert(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), QString::fromUtf16(kNames[i]));
        // These two copies must come after the loop, because they read the 101 and 102 entries
        // that the loop inserted.
        t.insert(QStringLiteral("120"), t.value(QStringLiteral("101")));
        t.insert(QStringLiteral("121"), t.value(QStringLiteral("102")));
        return t;
    }();
    return table;
}

} // namespace

namespace VatNumber {

bool isDigitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

Verdict check(const QString& number) {
    // Length is judged after upperAscii, so an 11-character text holding a letter reports Wrong,
    // not WrongLength.
    const QString upper = TextRules::upperAscii(number);
    if (upper.size() != kLength)
        return Verdict::WrongLength;
    if (!isDigitsOnly(upper))
        return Verdict::Wrong;
    int sum = 0;
    // Example with 12345678903. The digits at indices 0, 2, 4, 6 and 8 add 1+3+5+7+9 = 25. The
    // others are doubled and the two digits of each result added: 4+8+(1+2)+(1+6)+0 = 22. The sum
    // is 47.
    for (int i = 0; i < kLength - 1; ++i) {
        const int digit = upper.at(i).unicode() - u'0';
        if (i % 2 == 0) {
            sum += digit; // odd positions, counting from 1
        } else {
            const int doubled = 2 * digit;
            sum += doubled / 10 + doubled % 10;
        }
    }
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10. For 47 it gives
    // (10-7)%10 = 3, which matches the last digit, so the example is Valid.
    const int expected = (10 - sum % 10) % 10;
    return upper.at(kLength - 1).unicode() - u'0' == expected ? Verdict::Valid : Verdict::Wrong;
}

// QHash::value returns an empty QString for a missing key, so an unknown code yields an empty name
// rather than an error.
QString officeName(const QString& code) {
    return offices().value(code);
}

} // namespace VatNumber
