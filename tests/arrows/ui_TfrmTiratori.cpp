// The widget helpers know no subsystem: this include must not build.
#include "TfrmTiratori.h"
