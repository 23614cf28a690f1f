// The language's standard dialogs that are not message boxes: the input box
// and the common dialog's file choice. Both are modal Qt dialogs (never the
// desktop's own, so they look and behave the same everywhere and a test can
// drive them as a user would).
#pragma once

#include <QString>

#include "platform/core/export.h"

class QWidget;

namespace qv::ui {

// InputBox: the prompt, a line to type in (holding the default) and OK and
// Cancel. The text typed, or the empty text when cancelled.
QV_EXPORT QString inputBox(const QString &prompt, const QString &title, const QString &defaultText = {});

// The common dialog's ShowOpen: a file to open, starting at the file or
// folder given. The filter is the language's ("description|pattern|...",
// several patterns of one entry separated by ";"), the 1-based index the
// entry first selected. Empty when cancelled.
QV_EXPORT QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                                   int filterIndex = 1);

// The common dialog's ShowSave: a file to write (it may exist; the caller
// asks before replacing it), starting at the file or folder given, with the
// filter as for the open dialog. No extension is added. Empty when
// cancelled.
QV_EXPORT QString chooseFileToSave(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                                   int filterIndex = 1);

// The Qt filter list of a filter of the language, entry by entry.
QV_EXPORT QStringList qtFilters(const QString &filter);

} // namespace qv::ui
