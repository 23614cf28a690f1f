// Each object gets a serial number as it joins a widget, from one
// application-wide event filter on ChildAdded that is installed when the
// application object is made. Reparenting gives a new number, as joining its
// new container last. The numbers are kept by object address: an address that
// a deleted object leaves behind is given a new number when it joins again,
// and only objects that joined widgets are ever looked up.
#include "platform/ui/creationorder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QChildEvent>
#include <QCoreApplication>
#include <QHash>

namespace qv::ui {

namespace {

class ChildSerials : public QObject
{
public:
    ChildSerials() { s_instance = this; }
    ~ChildSerials() override { s_instance = nullptr; }

    static const ChildSerials *instance() { return s_instance; }

    qulonglong serialOf(const QObject *child) const { return m_serials.value(child, 0); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // The child may still be in its constructor, or already in its
        // destructor: only its address is used.
        if (event->type() == QEvent::ChildAdded && receiver->isWidgetType())
            m_serials.insert(static_cast<QChildEvent *>(event)->child(), ++m_next);
        else if (event->type() == QEvent::ChildRemoved && receiver->isWidgetType())
            m_serials.remove(static_cast<QChildEvent *>(event)->child());
        return false;
    }

private:
    static inline ChildSerials *s_instance = nullptr;
    QHash<const QObject *, qulonglong> m_serials;
    qulonglong m_next = 0;
};

void installChildSerials()
{
    QCoreApplication *app = QCoreApplication::instance();
    auto serials = new ChildSerials;
    serials->setParent(app);
    app->installEventFilter(serials);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installChildSerials)

QObjectList childrenInCreationOrder(const QObject *parent)
{
    QObjectList children = parent->children();
    const ChildSerials *serials = ChildSerials::instance();
    if (!serials)
        return children;
    std::vector<std::pair<qulonglong, QObject *>> keyed;
    keyed.reserve(children.size());
    for (QObject *child : children)
        keyed.emplace_back(serials->serialOf(child), child);
    const auto bySerial = [](const auto &a, const auto &b) { return a.first < b.first; };
    // Most containers were never restacked: checking costs less than sorting.
    if (std::is_sorted(keyed.begin(), keyed.end(), bySerial))
        return children;
    std::stable_sort(keyed.begin(), keyed.end(), bySerial);
    for (qsizetype i = 0; i < children.size(); ++i)
        children[i] = keyed[size_t(i)].second;
    return children;
}

} // namespace qv::ui
