/*
 * Builds a single case-insensitive Spanish collator on the first call and returns that same const
 * instance from then on.
 */
#include "platform/ui/collation.h"

#include <QCollator>
#include <QLocale>

namespace qv::ui {

const QCollator &listCollator()
{
    static const QCollator c = [] {
        QCollator spanish{QLocale(QLocale::Spanish, QLocale::Spain)};
        spanish.setCaseSensitivity(Qt::CaseInsensitive);
        return spanish;
    }();
    return c;
}

} // namespace qv::ui
