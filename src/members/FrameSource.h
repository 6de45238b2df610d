#pragma once

#include <QImage>
#include <QObject>

#include <functional>

// A capture device that can be switched on and off and delivers frames as bitmaps. Its signals
// arrive on the user-interface thread, whatever thread the device captures on.
class FrameSource : public QObject {
    Q_OBJECT
public:
    enum class StartResult { Started, NoDevice, Failed };

    using QObject::QObject;
    ~FrameSource() override = default;

    virtual StartResult start() = 0;
    // Returns once no more frames can arrive; harmless when already off.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // The system's default camera, unless a test installed another maker.
    static FrameSource* create(QObject* parent);
    using Factory = std::function<FrameSource*(QObject* parent)>;
    static void setFactoryForTesting(Factory factory); // empty restores the camera

signals:
    void frameReady(const QImage& frame);
    // The device stopped by itself (unplugged, taken by another program).
    void failed();
};
