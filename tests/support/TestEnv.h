#pragma once

#include "FileDialogs.h"
#include "Messages.h"
#include "TestFolder.h"

#include <QList>
#include <QStringList>

#include <memory>

struct PrintLog;

// One test's world: the test folder and clock, scripted message answers, scripted file dialogs,
// a record of everything handed to the system's open action, and of every report handed to the
// print service (no preview window or print dialog opens; PrintedReports.h reads what was
// printed). Construct it in init() (or at the top of a test); the destructor restores every seam.
class TestEnv : public TestFolder {
public:
    struct Message {
        Messages::Kind kind;
        QString title;
        QString text;
    };

    TestEnv();
    ~TestEnv();

    QList<Message> messages;
    QList<bool> confirmAnswers; // answers to confirmations, in order; Yes once they run out
    QStringList opened;         // commands given to TMisc::Open
    QStringList dialogAnswers;  // paths the file dialogs return, in order; cancel once they run out
    QList<FileDialogs::Request> dialogRequests;

    // The last message's text, or an empty string.
    QString lastText() const { return messages.isEmpty() ? QString() : messages.constLast().text; }

    PrintLog& prints() const { return *m_prints; }

private:
    std::unique_ptr<PrintLog> m_prints;
};
