#include "ScreenSet.h"
#include "VelvantaApplication.h"

int main(int argc, char** argv) {
    VelvantaApplication app(argc, argv);
    ScreenSet screens(ScreenSet::Build::LoginFirst);
    screens.start();
    return app.exec();
}
