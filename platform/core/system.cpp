// Placeholder until implemented.
#include "platform/core/system.h"
