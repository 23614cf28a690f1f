// The observed side of an observer pattern, declared for classes that would
// implement it: every member does nothing, countObserver gives 0 and
// hasChanged False.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "validation/orvix40/iobserver.h"

namespace orvix40 {

class QV_EXPORT iObservable
{
public:
    virtual ~iObservable();
    virtual void addObserver(iObserver *p_obs, const QString &p_strClave);
    virtual void deleteObserver(iObserver *p_obj, const QString &p_strClave);
    virtual void deleteObservers();
    virtual qint16 countObserver();
    virtual void setChanged();
    virtual void clearChanged();
    virtual bool hasChanged();
    virtual void notifyObservers(const qv::Variant &p_varDatos);
};

} // namespace orvix40
