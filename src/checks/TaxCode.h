#pragma once

#include <QChar>
#include <QString>

// The check character of a 16-character Italian tax code (codice fiscale) of a natural person.
// Only the length and the check character are examined, never the date, sex or town inside.
namespace TaxCode {

constexpr int kLength = 16;

enum class Verdict { WrongLength, Valid, Wrong };

// The check character expected after the first 15 characters of `code` (upper case, digits and
// letters); a null QChar when fewer than 15 characters are given or one of them lies outside
// codes 48 to 90, where the conversion tables have no value.
QChar expectedCheckCharacter(const QString& code);

// Judges `code` as typed: letters a-z count as their upper case. Any character outside codes
// 48 to 90 makes a 16-character code wrong, since no check character can match it.
Verdict check(const QString& code);

} // namespace TaxCode
