// Members never see the lesson booking: this include must not build.
#include "LessonRecord.h"
