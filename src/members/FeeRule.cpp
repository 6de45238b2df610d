#include "FeeRule.h"

#include "TextRules.h"

#include <QLocale>

#include <cmath>

namespace {

const QString kZero = QStringLiteral("0,00");

// A decimal number with the comma as separator: an optional sign, digits, at most one comma,
// at least one digit; no thousands separators, no exponent.
bool parse(const QString& text, double& value) {
    QString plain;
    plain.reserve(text.size());
    bool comma = false, digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            digit = true;
            plain += c;
        } else if (c == u',' && !comma) {
            comma = true;
            plain += u'.';
        } else if ((c == u'+' || c == u'-') && i == 0) {
            plain += c;
        } else {
            return false;
        }
    }
    if (!digit)
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(plain, &ok);
    return ok && std::isfinite(value);
}

} // namespace

namespace FeeRule {

QString feeText(const QString& typed) {
    const QString text = TextRules::trimmed(typed);
    double value = 0;
    if (text.isEmpty() || !parse(text, value))
        return kZero;
    // Rounded to cents the way the stored amounts always were: with a 64-bit mantissa, so
    // 12,345 gives 12,35 while 1,005 (just below 1.005 as a double) gives 1,00. A negative
    // amount (it can only be pasted) is rounded by its size, so -2,5 stays -2,50.
    const long double shifted = std::fabs(static_cast<long double>(value)) * 100.0L + 0.5L;
    if (shifted >= 1e17L)
        return kZero;
    double rounded = static_cast<double>(std::trunc(shifted) / 100.0L);
    if (value < 0 && rounded != 0)
        rounded = -rounded; // and no "-0" for a tiny negative amount
    QString result = QString::number(rounded, 'g', 15);
    // 10^15 and more (also after rounding up to it) would come out in exponent form: such an
    // amount is refused like any other invalid number.
    if (result.contains(u'e') || std::fabs(rounded) >= 1e15)
        return kZero;
    result.replace(u'.', u',');
    if (!result.contains(u','))
        result += QStringLiteral(",00");
    else if (result.size() >= 2 && result.at(result.size() - 2) == u',')
        result += u'0';
    return result;
}

} // namespace FeeRule
