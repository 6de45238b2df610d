// A member test never sees the lesson fixtures: this include must not build.
#include "LessonCards.h"
