/*
 * Installs test handlers for messages, file dialogs, TMisc commands and printing, recording every
 * request in public lists, and removes all four in the destructor.
 */
#include "TestEnv.h"

#include "PrintedReports.h"
#include "TMisc.h"

TestEnv::TestEnv() : m_prints(std::make_unique<PrintLog>()) {
    Messages::setHandlerForTesting([this](Messages::Kind kind, const QString& title, const QString& text) {
        messages.append({kind, title, text});
        // Only confirmations get an answer: the next queued confirmAnswers value, or true when
        // none is queued; other kinds return false.
        if (kind != Messages::Kind::Confirmation)
            return false;
        return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
    });
    FileDialogs::setHandlerForTesting([this](const FileDialogs::Request& request) {
        dialogRequests.append(request);
        // An empty name when no answer is queued.
        return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
    });
    TMisc::setHandlerForTesting([this](const QString& command) { opened.append(command); });
    PrintService::setHandlerForTesting(
        [log = m_prints.get()](PrintService::Request request, const PreparedReport& report) {
            // failPrinting, when set, runs instead of logging the report.
            if (log->failPrinting)
                log->failPrinting();
            else
                log->printed.append({request, report});
        });
}

TestEnv::~TestEnv() {
    Messages::setHandlerForTesting({});
    FileDialogs::setHandlerForTesting({});
    TMisc::setHandlerForTesting({});
    PrintService::setHandlerForTesting({});
}
