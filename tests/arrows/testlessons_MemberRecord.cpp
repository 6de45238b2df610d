// A lesson test never sees the member archive: this include must not build.
#include "MemberRecord.h"
