#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The scrambling of the stored password: each byte is XORed with the high byte of a 16-bit
// running key fed with the scrambled byte, and written as two upper-case hex digits. Both
// directions count with an 8-bit counter, so only the first (length mod 256) bytes or digit
// pairs are processed, as the stores written by earlier copies of the program expect.
namespace Crypt {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString encode(const QByteArray& plain);
// Raises Crypt::Error when a digit pair is not a hexadecimal number. An odd last digit is ignored.
QByteArray decode(const QString& hex);

} // namespace Crypt
