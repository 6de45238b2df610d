#pragma once

#include <QString>

// The body mass index (I.M.C.): weight in kilograms over the square of the height in metres,
// with the verdict tables for women and men.
namespace BodyMassIndex {

enum class Sex { Woman, Man };

// Why a computation cannot go on, in the order the inputs are examined.
enum class Problem { None, MissingWeight, ZeroWeight, MissingHeight, ZeroHeight };

struct Result {
    Problem problem = Problem::None;
    double index = 0; // unrounded; meaningful only without a problem
};

// Reads a field's text as a number: blanks around it are ignored, a comma is the decimal
// separator, a sign is allowed. Returns false for an empty text and for one that is not a
// number at all (both count as a missing value).
bool readNumber(const QString& text, double* value);

// weight / ((height / 100) * (height / 100)), once both fields hold values of at least 1.
Result compute(const QString& weightText, const QString& heightText);

// The index as shown: rounded to two decimals with halves rounded up, comma as decimal
// separator, no trailing zeros (22,86; 17,5; 25).
QString displayed(double index);

// The verdict line for the unrounded index; each band holds its lower bound.
QString verdict(double index, Sex sex);

} // namespace BodyMassIndex
