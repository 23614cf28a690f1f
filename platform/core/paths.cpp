// Placeholder until implemented.
#include "platform/core/paths.h"
