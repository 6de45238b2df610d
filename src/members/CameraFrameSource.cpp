#include "CameraFrameSource.h"

#include "FrameHandOver.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

CameraFrameSource::CameraFrameSource(QObject* parent)
    : FrameSource(parent), m_handOver(new FrameHandOver(this)) {
    connect(m_handOver, &FrameHandOver::frameReady, this, &FrameSource::frameReady);
}

CameraFrameSource::~CameraFrameSource() {
    stop();
}

FrameSource::StartResult CameraFrameSource::start() {
    if (isActive())
        return StartResult::Started;
    // Asked first: without a device, QCamera reports its error from inside its constructor.
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return StartResult::NoDevice;

    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_camera = std::make_unique<QCamera>(device);
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // Direct: the capture thread waits here until the user-interface thread has taken the
    // frame. The bitmap is made there as well, where the frame converter may use the graphics
    // context of the user-interface thread.
    FrameHandOver* handOver = m_handOver;
    connect(
        m_sink.get(), &QVideoSink::videoFrameChanged, handOver,
        [handOver](const QVideoFrame& frame) {
            if (!handOver->isOpen() || !frame.isValid())
                return;
            handOver->deliver(FrameHandOver::Maker([frame] { return frame.toImage(); }));
        },
        Qt::DirectConnection);
    // Queued onto this object's thread whatever thread reports it.
    // Handled a turn later: the camera must not be destroyed inside its own signal.
    connect(
        m_camera.get(), &QCamera::errorOccurred, this,
        [this](QCamera::Error error) {
            if (error == QCamera::NoError || !isActive())
                return;
            stop();
            emit failed();
        },
        Qt::QueuedConnection);

    m_handOver->open();
    m_camera->start();
    if (m_camera->error() != QCamera::NoError) {
        stop();
        return StartResult::Failed;
    }
    return StartResult::Started;
}

void CameraFrameSource::stop() {
    // The hand-over first: a capture thread waiting for the user-interface thread is released,
    // so stopping the camera below cannot wait on it.
    m_handOver->close();
    if (m_camera)
        m_camera->stop();
    if (m_session) {
        m_session->setVideoSink(nullptr);
        m_session->setCamera(nullptr);
    }
    m_camera.reset();
    m_sink.reset();
    m_session.reset();
}

bool CameraFrameSource::isActive() const {
    return m_camera != nullptr;
}
