#pragma once

#include <QString>

// Who makes Velvanta, as the information screens and the start screen show it.
namespace Maker {

inline QString name() {
    return QStringLiteral("Velvanta Software");
}
inline QString webSite() {
    return QStringLiteral("https://www.velvanta.example/");
}
inline QString email() {
    return QStringLiteral("assistenza@velvanta.example");
}

} // namespace Maker
