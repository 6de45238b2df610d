/*
 * create() uses a factory a test installed, otherwise a CameraFrameSource; the factory is a
 * function-local static.
 */
#include "FrameSource.h"

#include "CameraFrameSource.h"

namespace {
FrameSource::Factory& factory() {
    static FrameSource::Factory f;
    return f;
}
} // namespace

FrameSource* FrameSource::create(QObject* parent) {
    if (factory())
        return factory()(parent);
    return new CameraFrameSource(parent);
}

void FrameSource::setFactoryForTesting(Factory f) {
    factory() = std::move(f);
}
