/*
 * Moves frames across threads with a queued take() and a ticket wait: each delivering thread posts
 * its ticket and sleeps until take() has shown it, or until close() bumps the generation.
 */
#include "FrameHandOver.h"

#include <QMutexLocker>
#include <QThread>

FrameHandOver::FrameHandOver(QObject* parent) : QObject(parent) {}

void FrameHandOver::deliver(const QImage& frame) {
    deliver(Maker([frame] { return frame; }));
}

void FrameHandOver::deliver(Maker make) {
    if (QThread::currentThread() == thread()) {
        if (isOpen())
            show(make);
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (!m_open)
        return;
    const quint64 generation = m_generation;
    const quint64 ticket = ++m_posted;
    QMetaObject::invokeMethod(
        this, [this, make, generation, ticket] { take(make, generation, ticket); }, Qt::QueuedConnection);
    ++m_waiting;
    // Also leaves when close() runs, so a waiting capture thread is released even before its
    // take() runs.
    while (m_open && m_generation == generation && m_done < ticket)
        m_taken.wait(&m_mutex);
    --m_waiting;
}

void FrameHandOver::show(const Maker& make) {
    const QImage frame = make();
    if (!frame.isNull())
        emit frameReady(frame);
}

void FrameHandOver::take(const Maker& make, quint64 generation, quint64 ticket) {
    {
        QMutexLocker lock(&m_mutex);
        if (!m_open || generation != m_generation)
            return;
    }
    // Run without the lock, so a frameReady receiver may call isOpen() or close() on this object
    // without blocking on the mutex.
    show(make);
    QMutexLocker lock(&m_mutex);
    m_done = qMax(m_done, ticket);
    m_taken.wakeAll();
}

void FrameHandOver::open() {
    QMutexLocker lock(&m_mutex);
    m_open = true;
}

void FrameHandOver::close() {
    QMutexLocker lock(&m_mutex);
    m_open = false;
    ++m_generation;
    m_taken.wakeAll();
}

bool FrameHandOver::isOpen() const {
    QMutexLocker lock(&m_mutex);
    return m_open;
}

int FrameHandOver::waiting() const {
    QMutexLocker lock(&m_mutex);
    return m_waiting;
}
