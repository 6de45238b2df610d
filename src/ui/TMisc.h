#pragma once

#include <QString>

#include <functional>

// Hands a file path, a web address or a "mailto:" address to the system's open action.
// Callers enclose file paths and mail addresses in double quotes, web addresses not.
// Nothing is reported, whatever the system does with it.
class TMisc {
public:
    static void Open(const QString& sCommand);

    // Tests record the exact command text instead of opening anything.
    using Handler = std::function<void(const QString& command)>;
    static void setHandlerForTesting(Handler handler);

    // The quoted form callers pass for a path or mail address.
    static QString quoted(const QString& text) { return u'"' + text + u'"'; }
};
