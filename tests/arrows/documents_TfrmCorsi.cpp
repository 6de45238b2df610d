// The report engine knows no archive: this include must not build.
#include "TfrmCorsi.h"
