// Placeholder until implemented.
#include "platform/core/profile.h"
