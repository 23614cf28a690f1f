// Symbol export for the system's shared libraries, which are built with hidden
// visibility: only the public classes of a deliverable are exported.
#pragma once

#define QV_EXPORT __attribute__((visibility("default")))
#define QV_LOCAL __attribute__((visibility("hidden")))
