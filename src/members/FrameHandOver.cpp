#include "FrameHandOver.h"

#include <QMutexLocker>
#include <QThread>

FrameHandOver::FrameHandOver(QObject* parent) : QObject(parent) {}

void FrameHandOver::deliver(const QImage& frame) {
    if (QThread::currentThread() == thread()) {
        if (isOpen())
            emit frameReady(frame);
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (!m_open)
        return;
    const quint64 generation = m_generation;
    const quint64 ticket = ++m_posted;
    QMetaObject::invokeMethod(
        this, [this, frame, generation, ticket] { take(frame, generation, ticket); }, Qt::QueuedConnection);
    ++m_waiting;
    while (m_open && m_generation == generation && m_done < ticket)
        m_taken.wait(&m_mutex);
    --m_waiting;
}

void FrameHandOver::take(const QImage& frame, quint64 generation, quint64 ticket) {
    {
        QMutexLocker lock(&m_mutex);
        if (!m_open || generation != m_generation)
            return;
    }
    emit frameReady(frame);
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
