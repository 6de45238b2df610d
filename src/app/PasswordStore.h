#pragma once

#include <QString>

// The password store unins000.dll of the program folder: an INI file whose section "Accesso"
// holds the scrambled password as "Valore". A missing file, section or key reads as empty.
// Writing changes only that value and keeps every other line; it goes through a temporary file,
// so a failed write leaves the previous store intact. Failures raise FileError.
namespace PasswordStore {

QString fileName();
QString readValue();
void writeValue(const QString& value);

// The stored password in plain text, trimmed (empty when there is none).
// Raises FileError or Crypt::Error.
QString storedPassword();
// Scrambles the password (upper-cased and trimmed by the caller) and stores it.
void storePassword(const QString& password);

// Whether a new password survives the store as typed: at most 255 characters, each one in the
// archives' character set. The scrambled form keeps one byte per character and counts to 255.
constexpr int kMaxLength = 255;
bool fitsStore(const QString& password);

} // namespace PasswordStore
