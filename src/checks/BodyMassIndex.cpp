/*
 * Turns the weight and height field texts into a body mass index, formats it for display and picks
 * a verdict line. The verdict table has separate lower bounds for women and men. compute reads
 * weight before height through readNumber and stops at the first problem, so callers get one
 * reason at a time. displayed and verdict both take the unrounded index that compute returns.
 */
#include "BodyMassIndex.h"

#include "Formats.h"
#include "TextRules.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Negated in the first band, so every finite index reaches at least that band.
constexpr double kNoBound = std::numeric_limits<double>::infinity();

struct Band {
    double womenFrom; // lower bounds, inside the band
    double menFrom;
    const char16_t* woman;
    const char16_t* man;
};

// From the lightest band up; the first band has no lower bound.
constexpr std::array<Band, 10> kBands = {{
    {-kNoBound, -kNoBound, u"SEI ANORESSICA!", u"SEI ANORESSICO!"},
    {17.5, 17.5, u"SEI SOTTOPESO!", u"SEI SOTTOPESO!"},
    {19.1, 20.7, u"IL TUO PESO E' NELLA NORMA!", u"IL TUO PESO E' NELLA NORMA!"},
    {25.8, 26.4, u"SEI LEGGERMENTE SOVRAPPESO!", u"SEI LEGGERMENTE SOVRAPPESO!"},
    {27.3, 27.8, u"SEI SOVRAPPESO!", u"SEI SOVRAPPESO!"},
    {32.3, 31.1, u"SEI OBESA!", u"SEI OBESO!"},
    {35, 35, u"SEI GRAVEMENTE OBESA!", u"SEI GRAVEMENTE OBESO!"},
    {40, 40, u"SEI PATOLOGICAMENTE OBESA!", u"SEI PATOLOGICAMENTE OBESO!"},
    {50, 50, u"SEI SUPER-OBESA!", u"SEI SUPER-OBESO!"},
    {60, 60, u"LA TUA OBESITA' E' GRAVISSIMA!", u"LA TUA OBESITA' E' GRAVISSIMA!"},
}};

} // namespace

namespace BodyMassIndex {

bool readNumber(const QString& text, double* value) {
    // Digits with an optional comma part, or a bare comma part ("12", "12,", ",5"), with an
    // optional sign; a dot is refused, so "1.5" reads as missing.
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = TextRules::trimmed(text);
    if (!kNumber.match(t).hasMatch())
        return false;
    QString plain = t;
    plain.replace(Formats::kDecimalSeparator, u'.');
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // A value that is not finite is refused too; on every failure *value is left as it was.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

Result compute(const QString& weightText, const QString& heightText) {
    double weight = 0;
    if (!readNumber(weightText, &weight))
        return {Problem::MissingWeight};
    // Anything below 1 counts as zero, e.g. "0,5" or "-3".
    if (weight < 1)
        return {Problem::ZeroWeight};
    double height = 0;
    if (!readNumber(heightText, &height))
        return {Problem::MissingHeight};
    if (height < 1)
        return {Problem::ZeroHeight};
    // Example: 70 kg and 175 cm give 70 / (1,75 * 1,75) ≈ 22,857.
    return {Problem::None, weight / ((height / 100) * (height / 100))};
}

QString displayed(double index) {
    // Halves go up: 22,857 becomes floor(2285,7 + 0,5) = 2286, then 22,86.
    const double rounded = std::floor(index * 100 + 0.5) / 100;
    // Fifteen significant digits drop the binary noise of the division by 100.
    QString text = QString::number(rounded, 'g', 15);
    text.replace(u'.', Formats::kDecimalSeparator);
    return text;
}

QString verdict(double index, Sex sex) {
    const Band* found = &kBands.front();
    // All bands are scanned and the last one whose bound the index reaches is kept; bounds rise,
    // so that is the band holding it. A man at 26,0 passes 20,7 but not 26,4 (NELLA NORMA); a
    // woman at 26,0 passes 25,8 (LEGGERMENTE SOVRAPPESO).
    for (const Band& band : kBands) {
        if (index >= (sex == Sex::Woman ? band.womenFrom : band.menFrom))
            found = &band;
    }
    return QString::fromUtf16(sex == Sex::Woman ? found->woman : found->man);
}

} // namespace BodyMassIndex
