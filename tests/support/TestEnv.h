#pragma once

#include "FileDialogs.h"
#include "Messages.h"
#include "PreparedReport.h"
#include "PrintService.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// One test's world: a temporary program folder, a fixed clock, scripted message answers,
// scripted file dialogs, a record of everything handed to the system's open action and of every
// report handed to the print service (no preview window or print dialog opens).
// Construct it in init() (or at the top of a test); the destructor restores every seam.
class TestEnv {
public:
    struct Message {
        Messages::Kind kind;
        QString title;
        QString text;
    };
    struct Printed {
        PrintService::Request request;
        PreparedReport report;
    };

    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    // The program folder, with its trailing separator.
    QString folder() const;
    QString file(const QString& name) const { return folder() + name; }
    QByteArray readFile(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

    void setNow(const QDateTime& moment);

    // Points the program folder at a place where nothing can be opened or created (below a
    // plain file), which fails for root as well, unlike permission bits.
    void makeFolderUnusable();

    QList<Message> messages;
    QList<bool> confirmAnswers; // answers to confirmations, in order; Yes once they run out
    QStringList opened;         // commands given to TMisc::Open
    QStringList dialogAnswers;  // paths the file dialogs return, in order; cancel once they run out
    QList<FileDialogs::Request> dialogRequests;
    QList<Printed> printed;
    std::function<void()> failPrinting; // when set, runs in place of printing: it may raise

    // The last message's text, or an empty string.
    QString lastText() const { return messages.isEmpty() ? QString() : messages.constLast().text; }

private:
    QTemporaryDir m_dir;
};
