#pragma once

#include <QString>

class QWidget;

// Types text into a widget key by key, like QTest::keyClicks, but also for characters outside
// ASCII (à, è, €, Cyrillic ...), which QTest cannot map to a key: those arrive as key events
// carrying the text, as a keyboard layout would deliver them.
void typeText(QWidget* widget, const QString& text);
