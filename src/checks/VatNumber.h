#pragma once

#include <QString>

// The check digit of an 11-digit Italian VAT number (partita IVA) and the VAT office that its
// digits 8 to 10 name.
namespace VatNumber {

constexpr int kLength = 11;

enum class Verdict { WrongLength, Valid, Wrong };

// True when `text` is not empty and holds only the digits 0 to 9.
bool isDigitsOnly(const QString& text);

// Wrong unless all 11 characters are digits and the last one is the expected check digit.
Verdict check(const QString& number);

// The name of the office with the three-digit `code`, or an empty string for a code that no
// office has.
QString officeName(const QString& code);

// The office code inside a number: its characters 8 to 10.
inline QString officeCode(const QString& number) {
    return number.mid(7, 3);
}

} // namespace VatNumber
