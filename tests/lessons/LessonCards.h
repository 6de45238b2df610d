#pragma once

#include "LessonRecord.h"
#include "Screens.h"
#include "TfrmCorsi.h"

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QTest>

#include <memory>

// Builders of lesson cards and course files for the tests.
namespace LessonCards {

// A complete card: every field filled, an accented letter in the type, two participants;
// even cards are confirmed.
inline TSchedaLezione lesson(int i) {
    TSchedaLezione c;
    c.Tipo = QStringLiteral("Lezione %1 perché").arg(i);
    c.Data = QStringLiteral("0%1/01/2027").arg(i % 10);
    c.OraInizio = QStringLiteral("20:00");
    c.OraFine = QStringLiteral("21:30");
    c.Istruttore = QStringLiteral("Istruttore %1").arg(i);
    c.Partecipanti = QStringLiteral("Rossi Mario (cel. 333)\r\nBianchi Lia (cel. 334)");
    c.Totale = QString::number(i);
    c.Location = QStringLiteral("Sala %1").arg(i);
    c.Note = QStringLiteral("Nota %1").arg(i);
    c.Confermata = LessonRecord::confirmedText(i % 2 == 0);
    return c;
}

// The bytes of a course file holding lessons 1 to `cards`.
inline QByteArray course(int cards) {
    QByteArray bytes;
    for (int i = 1; i <= cards; ++i)
        bytes += LessonRecord::encode(lesson(i));
    return bytes;
}

// The lesson card editor on the course file `file` named `name`, handed over from `avvio` as the
// course catalogue does; both are registered as resident screens.
inline std::unique_ptr<TfrmCorsi> openLessonEditor(QWidget& avvio, const QString& file, const QString& name) {
    auto corsi = std::make_unique<TfrmCorsi>();
    Screens::registerScreen(Screen::Avvio, &avvio, false);
    Screens::registerScreen(Screen::Corsi, corsi.get(), false);
    corsi->lblFile->setText(file);
    corsi->lblNome->setText(name);
    Screens::show(Screen::Corsi);
    if (!QTest::qWaitForWindowActive(corsi.get()))
        qWarning("lesson card editor not active");
    return corsi;
}

} // namespace LessonCards
