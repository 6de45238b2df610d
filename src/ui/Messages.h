#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's message boxes, one function per kind. The title is the parent window's title.
// Warning, information and error boxes offer OK and Cancel and the answer is ignored;
// confirmation offers Yes and No; a plain box has a single OK and no icon.
namespace Messages {

enum class Kind { Warning, Information, Error, Confirmation, Plain };

void warning(QWidget* parent, const QString& text);
void information(QWidget* parent, const QString& text);
void error(QWidget* parent, const QString& text);
bool confirm(QWidget* parent, const QString& text);
void plain(QWidget* parent, const QString& text);
// The box of that kind, for callers that are told which one to show; true for Yes.
bool show(QWidget* parent, Kind kind, const QString& text);

// Tests replace the boxes: the handler receives each message and, for a confirmation,
// returns the answer (true = Yes). An empty handler restores the real boxes.
using Handler = std::function<bool(Kind kind, const QString& title, const QString& text)>;
void setHandlerForTesting(Handler handler);

} // namespace Messages
