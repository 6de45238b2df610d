/*
 * Serves the system time unless a valid moment has been fixed; that moment stays in force until an
 * invalid one clears it.
 */
#include "Clock.h"

namespace {
QDateTime& fixed() {
    static QDateTime moment;
    return moment;
}
} // namespace

namespace Clock {

QDateTime now() {
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}
QDate today() {
    return now().date();
}
void setFixedForTesting(const QDateTime& moment) {
    fixed() = moment;
}

} // namespace Clock
