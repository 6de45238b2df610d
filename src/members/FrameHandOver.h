#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <functional>

// Carries camera frames from the capture thread to the user-interface thread, one at a time:
// deliver() returns only once the user-interface thread has taken the frame, so the capture
// thread never runs ahead of the display and the bitmaps are touched by one thread alone.
// A frame can travel as the work that makes its bitmap, which then runs on the user-interface
// thread too: the capture thread does no picture work at all.
// close() releases a capture thread that is waiting and drops every later frame, so switching
// the camera off from the user-interface thread can never wait on a capture thread that is
// itself waiting for the user-interface thread.
// Lives in the user-interface thread.
class FrameHandOver final : public QObject {
    Q_OBJECT
public:
    explicit FrameHandOver(QObject* parent = nullptr);

    // Any thread. On the user-interface thread the frame is taken at once.
    void deliver(const QImage& frame);
    // The same, with the bitmap made on the user-interface thread by `make`; a null result is
    // dropped.
    using Maker = std::function<QImage()>;
    void deliver(Maker make);

    // User-interface thread.
    void open();
    void close();
    bool isOpen() const;
    // Capture threads waiting in deliver() right now.
    int waiting() const;

signals:
    // User-interface thread, once per frame taken.
    void frameReady(const QImage& frame);

private:
    void take(const Maker& make, quint64 generation, quint64 ticket);
    void show(const Maker& make);

    mutable QMutex m_mutex;
    QWaitCondition m_taken;
    bool m_open = false;
    quint64 m_generation = 0; // frames posted before a close() are stale after it
    quint64 m_posted = 0;
    quint64 m_done = 0;
    int m_waiting = 0;
};
