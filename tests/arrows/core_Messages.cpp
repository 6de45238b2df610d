// The core has no widgets: this include must not build.
#include "Messages.h"
