#pragma once

#include "FrameSource.h"

#include <memory>

class FrameHandOver;
class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The system's default camera through Qt Multimedia. The camera objects exist only while it is
// on, so an idle screen holds no device.
class CameraFrameSource final : public FrameSource {
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    ~CameraFrameSource() override;

    StartResult start() override;
    void stop() override;
    bool isActive() const override;

private:
    FrameHandOver* m_handOver;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
};
