/*
 * Supplies neutral bodies for both observer classes, so a derived class overrides only what it
 * needs; no observer is stored, and a change set with setChanged is not remembered.
 */
#include "validation/orvix40/iobservable.h"

namespace orvix40 {

iObserver::~iObserver() = default;
void iObserver::obsUpdate(const qv::Variant &) {}

iObservable::~iObservable() = default;
void iObservable::addObserver(iObserver *, const QString &) {}
void iObservable::deleteObserver(iObserver *, const QString &) {}
void iObservable::deleteObservers() {}
qint16 iObservable::countObserver()
{
    return 0;
}
void iObservable::setChanged() {}
void iObservable::clearChanged() {}
bool iObservable::hasChanged()
{
    return false;
}
void iObservable::notifyObservers(const qv::Variant &) {}

} // namespace orvix40
