// Any file as the password store, and any text as its scrambled value: reading fails only with
// the program's own errors, and a password the store accepts comes back unchanged.
#include "Crypt.h"
#include "FileError.h"
#include "FuzzSupport.h"
#include "PasswordStore.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::writeFile(QFileInfo(PasswordStore::fileName()).fileName(), data, size);
    try {
        PasswordStore::storedPassword();
    } catch (const FileError&) {
    } catch (const Crypt::Error&) {
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        Crypt::decode(QString::fromLatin1(bytes));
    } catch (const Crypt::Error&) {
    }
    if (bytes.size() < 256)
        FuzzSupport::require(Crypt::decode(Crypt::encode(bytes)) == bytes);
    return 0;
}
