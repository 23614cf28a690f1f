// Placeholder until implemented.
#include "platform/core/codec.h"
