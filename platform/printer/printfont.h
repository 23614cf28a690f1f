// Fonts of the printer: the Windows font names the system asks for, mapped to
// the families installed here (Courier New -> Liberation Mono, Arial and MS
// Sans Serif -> Liberation Sans, Impact -> DejaVu Sans Condensed Bold), and
// measured in twips whatever the device. The name read back is the name asked
// for while its family is really used, otherwise the family used instead, so
// callers can tell that a font is missing, as on a printer without it.
#pragma once

#include <QFont>
#include <QString>

#include <memory>

#include "platform/core/export.h"

namespace qv::printer {

struct PrinterFont
{
    QFont font;     // what is drawn, sized in points
    QString name;   // the font name read back
    QString family; // the family actually used (from QFontInfo)
    double points = 0;
    bool bold = false;
    // Twips: the line height is the ascent plus the descent, as the language
    // measures a text's height and advances a printed line.
    double ascent = 0;
    double height = 0;
    // Tells two resolved fonts apart without comparing them.
    quint64 serial = 0;
};

// The font for a name, size and boldness; resolved once and cached. Needs a
// QGuiApplication (the font database).
QV_EXPORT std::shared_ptr<const PrinterFont> resolveFont(const QString &name, double points, bool bold);

// The advance of a line of text in the font, in twips.
QV_EXPORT double textWidth(const PrinterFont &font, const QString &text);

// The family installed here in place of a Windows font name, or the name
// itself when it has no substitute.
QV_EXPORT QString substituteFamily(const QString &windowsName);

// Replaces (or adds) the family that stands in for a Windows name, so tests
// can make a font missing; resetFontSubstitutes() restores the shipped map.
QV_EXPORT void setFontSubstitute(const QString &windowsName, const QString &family);
QV_EXPORT void resetFontSubstitutes();

// Grows whenever the map changes, so holders of resolved fonts resolve again.
QV_EXPORT quint64 fontMapGeneration();

} // namespace qv::printer
