// Symbol export for the system's shared libraries, which are built with hidden
// visibility: QV_EXPORT marks a public class or function. A library exports
// those of its own namespace only; the copies of other libraries' public
// classes that it carries are kept local when it is linked (cmake/qv.cmake).
#pragma once

#define QV_EXPORT __attribute__((visibility("default")))
#define QV_LOCAL __attribute__((visibility("hidden")))
