/*
 * Qt Test cases for the program's windows: the resident screens built by ScreenSet and how control
 * passes between them, the start screen's pictures and links, the date picker that writes into a
 * registered field, the help texts and help dialog, message boxes, and the message shown for an
 * uncaught error. Tests drive real widgets with simulated clicks and keys and check what becomes
 * visible. For a modal dialog, a whenModal handler is set up first, then the action that opens the
 * dialog is triggered; the handler inspects the dialog and closes it. TestEnv records opened links
 * and shown messages and can fix the current time.
 */
#include "CallerTargets.h"
#include "ClickableLabel.h"
#include "HelpTopic.h"
#include "Modal.h"
#include "ScreenLook.h"
#include "ScreenSet.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmApriCatalogo.h"
#include "TfrmAvvio.h"
#include "TfrmCalendario.h"
#include "TfrmCambiaPassword.h"
#include "TfrmCorsi.h"
#include "TfrmCreaCatalogo.h"
#include "TfrmGuida.h"
#include "TfrmInfo.h"
#include "TfrmPassword.h"
#include "TfrmSplash.h"
#include "TfrmTiratori.h"
#include "VelvantaApplication.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Checks the seven resident screens in a fixed order and returns those now shown; tests compare
// the result with a one-element list to assert that exactly that screen, and no other, is visible.
QList<QWidget*> visibleResidents(const ScreenSet& s) {
    QList<QWidget*> visible;
    for (QWidget* w :
         std::initializer_list<QWidget*>{s.password(), s.avvio(), s.cambiaPassword(), s.tiratori(),
                                         s.creaCatalogo(), s.apriCatalogo(), s.corsi()})
        if (w->isVisible())
            visible.append(w);
    return visible;
}

// Throws from event handling when it receives a User event, so a test can check what the
// application does with an exception that escapes a handler; the message text has no full stop, so
// the test also sees one added.
class Thrower : public QObject {
protected:
    // Only QEvent::User throws; every other event goes on to QObject::event as usual.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Disco pieno");
        return QObject::event(e);
    }
};

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void startScreenColumnsHandOverAndComeBack_data();
    void startScreenColumnsHandOverAndComeBack();
    void startScreenPicturesOpenTheirScreens();
    void loginWindowFirstTheOtherScreensRightAfter();
    void residentTitles();
    void startScreenBandsSpanTheColumns();
    void linksStandOutFromTheirBackground_data();
    void linksStandOutFromTheirBackground();

    void datePickerWritesOnlyForItsExactToken_data();
    void datePickerWritesOnlyForItsExactToken();
    void datePickerCancelLeavesTheField();
    void datePickerShowsWholeDayNames();
    void datePickerEnterOnCalendarImports();

    void helpTextsAreComposedNotRepeated();
    void helpScreenShowsTopicAndOpensTheManual();

    void realMessageBoxesSpeakItalian_data();
    void realMessageBoxesSpeakItalian();
    void fullStopRule_data();
    void fullStopRule();
    void uncaughtErrorsShowAPlainMessage();
    void messageBoxLeavesAnOpenDialogOnTop();
};

// Qt Test calls this after every test function and data row, so windows a test left open do not
// count as visible residents in the next one.
void TestShell::cleanup() {
    closeAllWindows();
}

// Each row names a clickable element on the start screen and the screen it must open; the target
// is stored as int and turned back into Screen with Screen(target).
void TestShell::startScreenColumnsHandOverAndComeBack_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("target");
    QTest::newRow("picture 1") << "imgApp01" << int(Screen::Tiratori);
    QTest::newRow("button 1") << "btnApp01" << int(Screen::Tiratori);
    QTest::newRow("button 2") << "btnApp02" << int(Screen::CreaCatalogo);
    QTest::newRow("picture 3") << "imgApp03" << int(Screen::ApriCatalogo);
}

void TestShell::startScreenColumnsHandOverAndComeBack() {
    QFETCH(QString, element);
    QFETCH(int, target);
    TestEnv env;
    ScreenSet screens;
    screens.start();
    // After start only the login screen is shown; handOver then swaps it for the start screen, so
    // the start screen is the only one visible.
    QCOMPARE(visibleResidents(screens), QList<QWidget*>{screens.password()});
    Screens::handOver(screens.password(), Screen::Avvio);
    QCOMPARE(visibleResidents(screens), QList<QWidget*>{screens.avvio()});

    // A second round proves a column still works after its screen was closed and the start screen
    // came back.
    for (int round = 0; round < 2; ++round) { // the columns work any number of times
        auto* picture = screens.avvio()->findChild<ClickableLabel*>(element);
        QVERIFY(picture);
        QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(picture, Qt::LeftButton);
        QWidget* working = Screens::widget(Screen(target));
        QCOMPARE(visibleResidents(screens), QList<QWidget*>{working});
        // The opened working screen must also be maximized, not just visible.
        QVERIFY(working->windowState() & Qt::WindowMaximized);
        // Closing the working screen must bring back the start screen as the only visible
        // resident.
        working->close(); // the window's close box
        QCOMPARE(visibleResidents(screens), QList<QWidget*>{screens.avvio()});
    }
}

void TestShell::loginWindowFirstTheOtherScreensRightAfter() {
    TestEnv env;
    // With LoginFirst only the login screen exists at first: complete() is false and no Avvio
    // widget is registered until start has run.
    ScreenSet screens(ScreenSet::Build::LoginFirst);
    QVERIFY(!screens.complete());
    QVERIFY(!Screens::widget(Screen::Avvio));
    screens.start();
    QVERIFY(screens.password()->isVisible());
    // QTRY_VERIFY keeps processing events and retries until complete() turns true or its timeout
    // passes, so the remaining screens must be built without any click.
    QTRY_VERIFY(screens.complete()); // at once, without any user action
    QCOMPARE(visibleResidents(screens), QList<QWidget*>{screens.password()});
    Screens::handOver(screens.password(), Screen::Avvio);
    QCOMPARE(visibleResidents(screens), QList<QWidget*>{screens.avvio()});
}

void TestShell::startScreenPicturesOpenTheirScreens() {
    TestEnv env;
    ScreenSet screens;
    Screens::show(Screen::Avvio);
    TfrmAvvio* avvio = screens.avvio();
    // The start screen's panel has a fixed size of 995×692 pixels.
    QCOMPARE(avvio->panContainer->size(), QSize(995, 692));

    QTest::mouseClick(avvio->imgSito, Qt::LeftButton);
    // env.opened lists every link the program asked to open, in order; the site picture adds the
    // first one.
    QCOMPARE(env.opened.size(), 1);
    QVERIFY(env.opened[0].startsWith(QLatin1String("https://")));

    // Set up before the click on imgInfo; its email picture adds a quoted mailto link as the
    // second entry.
    whenModal<TfrmInfo>([&](TfrmInfo* info) {
        QCOMPARE(info->windowTitle(), QStringLiteral(" Informazioni su Velvanta"));
        QCOMPARE(info->size(), QSize(473, 579));
        QTest::mouseClick(info->imgEmail, Qt::LeftButton);
        QTest::mouseClick(info->btnChiudi, Qt::LeftButton);
    });
    QTest::mouseClick(avvio->imgInfo, Qt::LeftButton);
    QCOMPARE(env.opened.size(), 2);
    QVERIFY(env.opened[1].startsWith(QLatin1String("\"mailto:")) && env.opened[1].endsWith(u'"'));

    whenModal<TfrmSplash>([&](TfrmSplash* splash) {
        QCOMPARE(splash->size(), QSize(661, 467));
        QVERIFY(splash->windowTitle().startsWith(QLatin1String(" Velvanta")));
        QTest::mouseClick(splash->lnkWeb, Qt::LeftButton);
        QTest::mouseClick(splash->btnChiudi, Qt::LeftButton);
    });
    QTest::mouseClick(avvio->imgCopyright, Qt::LeftButton);
    // value(2) yields an empty string when no third link was recorded, so the comparison fails
    // instead of reading past the end.
    QCOMPARE(env.opened.value(2), env.opened[0]); // the same site as the footer

    whenModal<TfrmGuida>([&](TfrmGuida* guida) {
        QCOMPARE(guida->lblTitolo->text(), QStringLiteral("Uno sguardo a Velvanta"));
        QTest::mouseClick(guida->btnChiudi, Qt::LeftButton);
    });
    QTest::mouseClick(avvio->imgGuida, Qt::LeftButton);
    // Closing the help dialog must leave the start screen shown.
    QVERIFY(avvio->isVisible());
}

void TestShell::residentTitles() {
    TestEnv env;
    ScreenSet screens;
    QCOMPARE(screens.password()->windowTitle(), QStringLiteral(" Velvanta - Autenticazione"));
    QCOMPARE(screens.avvio()->windowTitle(), QStringLiteral(" Velvanta"));
    QCOMPARE(screens.cambiaPassword()->windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(screens.tiratori()->windowTitle(), QStringLiteral(" Velvanta - Archivio Iscritti"));
    QCOMPARE(screens.creaCatalogo()->windowTitle(), QStringLiteral(" Velvanta - Creazione nuovo corso"));
    QCOMPARE(screens.apriCatalogo()->windowTitle(), QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    QCOMPARE(screens.corsi()->windowTitle(), QStringLiteral(" Velvanta - Prenotazione Lezioni"));
    QCOMPARE(screens.password()->size(), QSize(388, 405));
}

// The title and footer bands must run from the left edge of the first column to the right edge of
// the third; the third column is clipped to the panel first, since only its visible part can be
// matched.
void TestShell::startScreenBandsSpanTheColumns() {
    TestEnv env;
    ScreenSet screens;
    QWidget* panel = screens.avvio()->panContainer;
    const QRect inPanel = panel->rect();
    const QRect left = panel->findChild<QWidget*>(QStringLiteral("imgApp01"))->geometry();
    const QRect right = panel->findChild<QWidget*>(QStringLiteral("imgApp03"))->geometry() & inPanel;
    for (const char* name : {"shpTitolo", "shpFooter"}) {
        const QRect band = panel->findChild<QWidget*>(QLatin1String(name))->geometry();
        QCOMPARE(band.left(), left.left());
        QCOMPARE(band.right(), right.right());
    }
}

namespace {

// WCAG relative luminance of an sRGB colour.
double luminance(const QColor& c) {
    // Linearises one sRGB channel in 0..1: values up to 0.03928 are divided by 12.92, larger ones
    // raised to 2.4; white gives 1.0 and black 0.0.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Ratio of the lighter luminance to the darker, each plus 0.05, so it runs from 1 to 21; black on
// white gives 1.05 / 0.05 = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void TestShell::linksStandOutFromTheirBackground_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("help") << "TfrmGuida";
    QTest::newRow("information") << "TfrmInfo";
    QTest::newRow("maker") << "TfrmSplash";
}

// Samples the background 6 pixels past the end of the link's text at mid height and requires a
// contrast of at least 4.5 against the dark blue used for links.
void TestShell::linksStandOutFromTheirBackground() {
    QFETCH(QString, screen);
    TestEnv env;
    std::unique_ptr<QDialog> dialog;
    if (screen == QLatin1String("TfrmGuida"))
        dialog = std::make_unique<TfrmGuida>();
    else if (screen == QLatin1String("TfrmInfo"))
        dialog = std::make_unique<TfrmInfo>();
    else
        dialog = std::make_unique<TfrmSplash>();
    auto* link = dialog->findChild<QLabel*>(QStringLiteral("lnkWeb"));
    QVERIFY(link);
    const QImage shot = dialog->grab().toImage();
    // The background just past the end of the link's text, at mid height.
    const int textEnd = link->fontMetrics().horizontalAdvance(link->text());
    // The sample point must still fall inside the label, so the text needs at least 8 pixels of
    // room left.
    QVERIFY(textEnd + 8 < link->width());
    const QPoint behind = link->geometry().topLeft() + QPoint(textEnd + 6, link->height() / 2);
    // The grabbed image is in device pixels, so the logical point is scaled by its pixel ratio
    // before reading the colour.
    const QColor background = shot.pixelColor(behind * shot.devicePixelRatio());
    QVERIFY2(contrast(background, ScreenLook::kDarkBlue) >= 4.5,
             qPrintable(QStringLiteral("link on %1").arg(background.name())));
}

// Only the exact registered token writes into the field; a trailing blank, a different case or an
// unrelated name leave it as it was.
void TestShell::datePickerWritesOnlyForItsExactToken_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("writes");
    QTest::newRow("exact") << "tiratori_iniziotes" << true;
    QTest::newRow("trailing blank") << "tiratori_iniziotes " << false;
    QTest::newRow("other case") << "Tiratori_iniziotes" << false;
    QTest::newRow("design text") << "lblMemory" << false;
}

void TestShell::datePickerWritesOnlyForItsExactToken() {
    QFETCH(QString, token);
    QFETCH(bool, writes);
    TestEnv env;
    env.setNow(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    QWidget editor;
    auto* field = new QLineEdit(QStringLiteral("15/07/2020"), &editor);
    CallerTargets::registerDateField(QStringLiteral("tiratori_iniziotes"), field);

    bool stayedOpen = false;
    whenModal<TfrmCalendario>([&](TfrmCalendario* picker) {
        QCOMPARE(picker->windowTitle(), QStringLiteral(" Importazione data"));
        // The picker opens on today's date from TestEnv, 1 March 2024, not on the field's
        // 15/07/2020.
        QCOMPARE(picker->calAppuntamenti->selectedDate(), QDate(2024, 3, 1)); // today, not the field's date
        QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
        // A picker still open after Importa means nothing was written; Annulla then closes it so
        // pick returns and the test can go on.
        stayedOpen = picker->isVisible();
        if (stayedOpen)
            QTest::mouseClick(picker->btnAnnulla, Qt::LeftButton);
    });
    TfrmCalendario::pick(&editor, token);
    QCOMPARE(stayedOpen, !writes);
    // A write uses day/month/year with leading zeros: 1 March 2024 becomes 01/03/2024.
    QCOMPARE(field->text(), writes ? QStringLiteral("01/03/2024") : QStringLiteral("15/07/2020"));
    // Registrations are cleared so this field does not stay registered for later tests.
    CallerTargets::clearAll();
}

// A date chosen and then cancelled leaves the field empty; the same choice imported writes
// 05/01/2025.
void TestShell::datePickerCancelLeavesTheField() {
    TestEnv env;
    QWidget editor;
    auto* field = new QLineEdit(&editor);
    CallerTargets::registerDateField(QStringLiteral("corsi_data"), field);
    whenModal<TfrmCalendario>([](TfrmCalendario* picker) {
        picker->calAppuntamenti->setSelectedDate(QDate(2025, 1, 5));
        QTest::mouseClick(picker->btnAnnulla, Qt::LeftButton);
    });
    TfrmCalendario::pick(&editor, QStringLiteral("corsi_data"));
    QCOMPARE(field->text(), QString());
    whenModal<TfrmCalendario>([](TfrmCalendario* picker) {
        picker->calAppuntamenti->setSelectedDate(QDate(2025, 1, 5));
        QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
    });
    TfrmCalendario::pick(&editor, QStringLiteral("corsi_data"));
    QCOMPARE(field->text(), QStringLiteral("05/01/2025"));
    CallerTargets::clearAll();
}

void TestShell::datePickerShowsWholeDayNames() {
    TestEnv env;
    TfrmCalendario picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.size(), QSize(253, 294));
    auto* days = picker.calAppuntamenti->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // The day names head the columns; a name wider than its cell (less the grid line and the
    // text margins) would be cut short ("d...").
    const int margins = 2 * (days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1) +
                        (days->showGrid() ? 1 : 0);
    for (int column = 0; column < days->model()->columnCount(); ++column) {
        // Row 0 of the calendar's model holds the day names that head the columns.
        const QModelIndex heading = days->model()->index(0, column);
        const QString name = heading.data().toString();
        const QVariant font = heading.data(Qt::FontRole);
        // A heading without its own font is drawn in the view's font.
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : days->font());
        QVERIFY2(metrics.horizontalAdvance(name) + margins <= days->columnWidth(column), qPrintable(name));
    }
}

// "Importa" is the default button: Enter on the calendar, where the focus starts, imports too.
void TestShell::datePickerEnterOnCalendarImports() {
    TestEnv env;
    // 28 February 2024 is in a leap year, so Right moves the selection to the 29th and Return must
    // import that date.
    env.setNow(QDateTime(QDate(2024, 2, 28), QTime(9, 0)));
    QWidget editor;
    auto* field = new QLineEdit(&editor);
    CallerTargets::registerDateField(QStringLiteral("tiratori_finetes"), field);
    bool closed = false;
    whenModal<TfrmCalendario>([&](TfrmCalendario* picker) {
        auto* days =
            picker->calAppuntamenti->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        closed = !picker->isVisible();
        // If Return did not close the picker, it is rejected here so pick returns and the test
        // fails on closed instead of waiting forever.
        if (!closed)
            picker->reject();
    });
    TfrmCalendario::pick(&editor, QStringLiteral("tiratori_finetes"));
    QVERIFY(closed);
    QCOMPARE(field->text(), QStringLiteral("29/02/2024"));
    CallerTargets::clearAll();
}

void TestShell::helpTextsAreComposedNotRepeated() {
    // Help texts are split into paragraphs at each blank line written as CR LF CR LF; the counts
    // fix how many paragraphs each topic has.
    const QString sep = QStringLiteral("\r\n\r\n");
    const auto count = [&](HelpTopic t) { return HelpTexts::text(t).split(sep).size(); };
    QCOMPARE(count(HelpTopic::Members), 13);
    QCOMPARE(count(HelpTopic::CourseArchives), 6);
    QCOMPARE(count(HelpTopic::Lessons), 10);
    QCOMPARE(count(HelpTopic::MemberExport), 3);
    QCOMPARE(count(HelpTopic::CourseExport), 3);
    QCOMPARE(count(HelpTopic::Start), 35);

    const QString start = HelpTexts::text(HelpTopic::Start);
    const QString middle = HelpTexts::text(HelpTopic::Members) + sep +
                           HelpTexts::text(HelpTopic::CourseArchives) + sep +
                           HelpTexts::text(HelpTopic::Lessons);
    QVERIFY(start.startsWith(u"Velvanta è un software rivolto alle scuole di ballo"_qs));
    // The Start text holds one paragraph of its own, then the Members, CourseArchives and Lessons
    // texts in that order, joined by the same separator.
    QCOMPARE(start.indexOf(middle), start.indexOf(sep) + sep.size());
    QVERIFY(start.contains(
        QStringLiteral("bisogna utilizzare la parola chiave \"brunofelizqomp\" (scritta senza le "
                       "virgolette).")));
    QVERIFY(start.endsWith(QLatin1String("praticamente nulli.")));
    // No separator may lead or trail the composed text.
    QVERIFY(!start.startsWith(u'\r') && !start.endsWith(u'\n'));
    QCOMPARE(HelpTexts::title(HelpTopic::CourseArchives), QStringLiteral("Creazione e apertura archivi"));
}

void TestShell::helpScreenShowsTopicAndOpensTheManual() {
    TestEnv env;
    QWidget owner;
    whenModal<TfrmGuida>([&](TfrmGuida* guida) {
        QCOMPARE(guida->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(guida->size(), QSize(670, 572));
        QCOMPARE(guida->lblTitolo->text(), QStringLiteral("App Prenotazione Lezioni"));
        QVERIFY(guida->txtGuida->isReadOnly());
        QVERIFY(guida->txtGuida->toPlainText().startsWith(
            QLatin1String("L'app Prenotazione Lezioni va utilizzata")));
        QCOMPARE(guida->lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
        // Read again on each call, since pressing the PDF picture changes the link's palette.
        const auto colour = [&] { return guida->lnkWeb->palette().color(QPalette::WindowText); };
        QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
        // The link is dark blue (0x00008B) at rest and orange (0xFFA500) while its picture is held
        // down; the press and release also open the manual once.
        QTest::mousePress(guida->imgPDF, Qt::LeftButton); // the picture colours its link too
        QCOMPARE(colour(), QColor(0xFF, 0xA5, 0x00));
        QTest::mouseRelease(guida->imgPDF, Qt::LeftButton);
        QCOMPARE(colour(), QColor(0x00, 0x00, 0x8B));
        QTest::mouseClick(guida->lnkWeb, Qt::LeftButton);
        // The manual does not exist in the test folder, yet clicking the link only records it and
        // leaves the dialog open.
        QVERIFY(guida->isVisible()); // a missing manual shows nothing and closes nothing
        QTest::mouseClick(guida->btnChiudi, Qt::LeftButton);
    });
    TfrmGuida::showTopic(&owner, HelpTopic::Lessons);
    const QString manual = u'"' + env.folder() + QStringLiteral("Guida.pdf\"");
    // Both the picture and the link open the same quoted path to Guida.pdf in the program folder.
    QCOMPARE(env.opened, (QStringList{manual, manual}));
}

// Each message kind with its expected Italian button texts and icon, stored as ints for the data
// columns.
void TestShell::realMessageBoxesSpeakItalian_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::newRow("warning") << int(Messages::Kind::Warning) << QStringList{"OK", "Annulla"}
                             << int(QMessageBox::Warning);
    QTest::newRow("information") << int(Messages::Kind::Information) << QStringList{"OK", "Annulla"}
                                 << int(QMessageBox::Information);
    QTest::newRow("error") << int(Messages::Kind::Error) << QStringList{"OK", "Annulla"}
                           << int(QMessageBox::Critical);
    QTest::newRow("confirmation") << int(Messages::Kind::Confirmation) << QStringList{"Sì", "No"}
                                  << int(QMessageBox::Question);
    QTest::newRow("plain") << int(Messages::Kind::Plain) << QStringList{"OK"} << int(QMessageBox::NoIcon);
}

void TestShell::realMessageBoxesSpeakItalian() {
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);
    TestEnv env;
    // An empty handler makes Messages show real QMessageBox dialogs instead of recording them.
    Messages::setHandlerForTesting({}); // the real boxes
    QWidget owner;
    owner.setWindowTitle(QStringLiteral(" Velvanta - Archivio Iscritti"));
    owner.show();
    QStringList shown;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        // The box takes its title from its owner window.
        QCOMPARE(box->windowTitle(), owner.windowTitle());
        QCOMPARE(box->text(), QStringLiteral("Testo"));
        QCOMPARE(int(box->icon()), icon);
        for (QAbstractButton* b : box->buttons())
            shown.append(b->text());
        // Confirmation boxes offer Yes/No, the others OK, so the clicked button differs; only a
        // clicked Yes makes confirm return true.
        QAbstractButton* first =
            box->button(kind == int(Messages::Kind::Confirmation) ? QMessageBox::Yes : QMessageBox::Ok);
        QVERIFY(first);
        first->click();
    });
    bool answer = false;
    switch (Messages::Kind(kind)) {
    case Messages::Kind::Warning:
        Messages::warning(&owner, QStringLiteral("Testo"));
        break;
    case Messages::Kind::Information:
        Messages::information(&owner, QStringLiteral("Testo"));
        break;
    case Messages::Kind::Error:
        Messages::error(&owner, QStringLiteral("Testo"));
        break;
    case Messages::Kind::Confirmation:
        answer = Messages::confirm(&owner, QStringLiteral("Testo"));
        break;
    case Messages::Kind::Plain:
        Messages::plain(&owner, QStringLiteral("Testo"));
        break;
    }
    // Both lists are sorted because the order of buttons in a box depends on the platform style.
    std::sort(shown.begin(), shown.end());
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(shown, buttons);
    QCOMPARE(answer, kind == int(Messages::Kind::Confirmation));
}

// withFullStop appends a full stop unless the text already ends in certain characters; the rows
// fix which: a full stop, "!" and ")" are kept as they are, while "/" and an accented letter get
// one.
void TestShell::fullStopRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Disco pieno"
                           << "Disco pieno.";
    QTest::newRow("full stop") << "Fatto."
                               << "Fatto.";
    QTest::newRow("bang (33)") << "Errore!"
                               << "Errore!";
    QTest::newRow("bracket (41)") << "Errore (x)"
                                  << "Errore (x)";
    QTest::newRow("slash (47)") << "a/"
                                << "a/.";
    QTest::newRow("letter with accent") << "perché"
                                        << "perché.";
}

void TestShell::fullStopRule() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(VelvantaApplication::withFullStop(text), shown);
}

// sendEvent delivers the event at once; the exception thrown by Thrower must end up as exactly one
// plain message, with a full stop added to its text.
void TestShell::uncaughtErrorsShowAPlainMessage() {
    TestEnv env;
    Thrower thrower;
    QEvent event(QEvent::User);
    QApplication::sendEvent(&thrower, &event);
    QCOMPARE(env.messages.size(), 1);
    QCOMPARE(env.messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env.messages[0].text, QStringLiteral("Disco pieno."));
}

void TestShell::messageBoxLeavesAnOpenDialogOnTop() {
    TestEnv env;
    Messages::setHandlerForTesting({}); // the real box
    QWidget screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QDialog dialog(&screen);
    QWidget* activeAfterBox = nullptr;
    // Runs inside dialog.exec's event loop, so the warning about the screen is shown while the
    // dialog is open over it.
    QTimer::singleShot(0, [&] {
        whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // A message about the screen below while the dialog is still open over it.
        Messages::warning(&screen, QStringLiteral("Attenzione: prova."));
        // Lets window activation settle after the box closes before the active window is read.
        QCoreApplication::processEvents();
        activeAfterBox = QApplication::activeWindow();
        // Ends exec so the comparison below can run.
        dialog.accept();
    });
    dialog.exec();
    // After the box, the dialog and not the screen beneath it must be the active window.
    QCOMPARE(activeAfterBox, &dialog);
}

// Builds VelvantaApplication instead of using QTEST_MAIN, so the tests run with the program's own
// application class, whose error message and full-stop rule they check.
int main(int argc, char** argv) {
    VelvantaApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell.moc"
