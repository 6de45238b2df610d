#pragma once

#include "Backup.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// When backups are made by themselves, where they go and how many are kept: the school's
// settings in Velvanta.db, and the copies on closing and before a course is deleted.
namespace BackupPolicy {

struct Settings {
    QString destination;
    bool atClose = true;
    int keep = 10;
};

// "Copie di sicurezza" in the program folder.
QString defaultDestination();
// The stored settings; the defaults when none are stored or the database cannot be read.
Settings settings();
// Raises SchoolDatabaseError.
void store(const Settings& settings);

// Whether any data file or the database's content changed since the last backup was made.
bool changedSinceLastCopy();

// A backup in the chosen destination, remembered as the last copy, and the automatic ones
// rotated. A destination other than the default is never created: a stick that is not plugged in
// is "not available". Raises BackupError.
QString make(const QString& reason, const Backup::Progress& progress = {});

// When the program ends: a copy with the reason "chiusura" if the school wants it and something
// changed. A failure never stops the closing: one message says the copy was not made and where
// it was to go.
void atClose(QWidget* parent);

// Before a course is deleted: a copy with the reason "prima-di-eliminare-<course>". True when it
// was made, or when it could not be and the user still wants the course deleted.
bool beforeDeletingCourse(QWidget* parent, const QString& courseName);

// A progress window that shows itself when a backup takes more than a moment, with Annulla.
class ProgressWindow {
public:
    ProgressWindow(QWidget* parent, const QString& text);
    ~ProgressWindow();
    Backup::Progress progress();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace BackupPolicy
