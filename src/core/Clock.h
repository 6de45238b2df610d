#pragma once

#include <QDate>
#include <QDateTime>

// Today and now, fixed by tests.
namespace Clock {

QDate today();
QDateTime now();
void setFixedForTesting(const QDateTime& moment); // invalid restores the system clock

} // namespace Clock
