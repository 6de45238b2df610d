// A test of the core sees no widget helper: this include must not build.
#include "Messages.h"
