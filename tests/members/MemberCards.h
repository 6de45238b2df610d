/*
 * Builds test data for the member tests. card(n) fills a TSchedaIscritto from the number n, and
 * archive joins the encoded cards 1 to n into the bytes of an archive file. recordAt cuts one
 * record back out of such bytes. openEditor gives a shown member card editor, and field looks up
 * its line edits by object name.
 */
#pragma once

#include "MemberRecord.h"
#include "TestEnv.h"
#include "TfrmTiratori.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

// Builders of member archives and the member card editor, shown and active, for the tests.
namespace MemberCards {

// A complete card: every field filled, name "Socio <n>".
inline TSchedaIscritto card(int n) {
    TSchedaIscritto record;
    // Starts each field as its layout name plus n, so every field differs from card to card; the
    // lines after it then overwrite the fields that need a fixed form.
    for (int f = 0; f < MemberRecord::kFieldCount; ++f)
        record.setValue(MemberRecord::Field(f),
                        QStringLiteral("%1 %2")
                            .arg(QString::fromLatin1(MemberRecord::layout(MemberRecord::Field(f)).name))
                            .arg(n));
    record.setValue(MemberRecord::Tiratore, QStringLiteral("Socio %1").arg(n));
    record.setValue(MemberRecord::Sesso, QStringLiteral("F"));
    record.setValue(MemberRecord::Quota, QStringLiteral("%1,00").arg(n));
    record.setValue(MemberRecord::InizioTes, QStringLiteral("01/01/2026"));
    record.setValue(MemberRecord::FineTes, QStringLiteral("31/12/2026"));
    return MemberRecord::decode(MemberRecord::encode(record)); // as the archive gives it back
}

inline QByteArray archive(int cards) {
    QByteArray bytes;
    // Cards are numbered from 1. A count of zero or less leaves the loop unrun and gives an empty
    // archive.
    for (int n = 1; n <= cards; ++n)
        bytes += MemberRecord::encode(card(n));
    return bytes;
}

inline QByteArray recordAt(const QByteArray& file, int position) {
    // Positions count from 1: position 1 starts at offset 0 and position 3 at 2 × kSize. A
    // position past the end makes mid return an empty array.
    return file.mid((position - 1) * MemberRecord::kSize, MemberRecord::kSize);
}

inline std::unique_ptr<TfrmTiratori> openEditor() {
    auto editor = std::make_unique<TfrmTiratori>();
    editor->show();
    editor->activateWindow();
    // An editor that never becomes active only logs a warning. It is still returned and the test
    // carries on.
    if (!QTest::qWaitForWindowActive(editor.get()))
        qWarning("member card editor not active");
    return editor;
}

inline QLineEdit* field(TfrmTiratori& editor, const QString& name) {
    return editor.findChild<QLineEdit*>(name);
}

} // namespace MemberCards
