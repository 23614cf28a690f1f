// Whether this build relies on Qt's own string layout: a Qt 6 string is a
// pointer to a reference-counted block, a pointer to its first character and
// a length, and that was checked on the versions below. Code that builds
// strings over that layout or releases them in batches (the store's record
// texts, the keyed collection's release of a row) does so only where
// QV_QT_STRING_LAYOUT is 1, and takes its plain path, which gives the same
// strings, everywhere else. A build configured with QV_PLAIN_QT_STRINGS takes
// the plain path on every version, so that the path other versions take is
// built and tested too.
#pragma once

#include <QtGlobal>

#if !defined(QV_PLAIN_QT_STRINGS) && QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define QV_QT_STRING_LAYOUT 1
#else
#define QV_QT_STRING_LAYOUT 0
#endif
