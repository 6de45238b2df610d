#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `handle` on the modal dialog of type T that the code under test is about to open, once
// its event loop runs. Use it right before the call that opens the dialog. When no such dialog
// comes up, `handle` is not called and the test fails, unless the dialog may stay away
// (`mustOpen` false: the test counts what `handle` saw).
template <typename T> void whenModal(std::function<void(T*)> handle, bool mustOpen = true) {
    QTimer::singleShot(0, qApp, [handle, mustOpen] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            handle(dialog);
        else if (mustOpen)
            QTest::qFail("the expected modal dialog did not open", __FILE__, __LINE__);
    });
}

// Clicks `opener`, then the button named `button` on the modal dialog it opens, and checks that
// the dialog closed and was deleted.
inline void clickThroughDialog(QWidget* opener, const QString& button) {
    QVERIFY(opener);
    bool seen = false;
    QPointer<QDialog> opened;
    whenModal<QDialog>([&](QDialog* dialog) {
        seen = true;
        opened = dialog;
        auto* b = dialog->findChild<QPushButton*>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!opened);
}

// Closes every top-level window, so that no modal dialog or screen leaks into the next test.
// With `deleteThem`, windows the test owns through no other pointer are deleted as well.
// Deleting a window deletes the dialogs it owns, so each is guarded before it is touched.
inline void closeAllWindows(bool deleteThem = false) {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : windows) {
        if (!w)
            continue;
        if (deleteThem)
            delete w.data();
        else
            w->close();
    }
}
