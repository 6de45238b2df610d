#include "ScreenSet.h"
#include "VelvantaApplication.h"

int main(int argc, char** argv) {
    VelvantaApplication app(argc, argv);
    ScreenSet screens;
    screens.start();
    return app.exec();
}
