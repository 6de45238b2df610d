#pragma once

#include <QString>

// The fee field's text once the user leaves it: rounded to cents and written with a decimal
// comma and two decimals ("12" -> "12,00", "12,345" -> "12,35"). An empty, invalid or
// unreasonably large amount (10^15 and more, which could only be written in exponent form)
// becomes "0,00".
namespace FeeRule {

QString feeText(const QString& typed);

} // namespace FeeRule
