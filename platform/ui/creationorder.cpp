// Each object gets a serial number as it joins a widget, from one
// application-wide event filter on ChildAdded that is installed when the
// application object is made. The number lives in a dynamic property, so it
// goes with the object; reparenting gives it a new one, as joining its new
// container last.
#include "platform/ui/creationorder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QChildEvent>
#include <QCoreApplication>
#include <QVariant>

namespace qv::ui {

namespace {

constexpr char kOrderProperty[] = "vbOrder";

class ChildSerials : public QObject
{
public:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // The child may still be in its constructor: only its QObject part is used.
        if (event->type() == QEvent::ChildAdded && receiver->isWidgetType())
            static_cast<QChildEvent *>(event)->child()->setProperty(kOrderProperty, ++m_next);
        return false;
    }

private:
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
    std::vector<std::pair<qulonglong, QObject *>> keyed;
    keyed.reserve(children.size());
    for (QObject *child : children)
        keyed.emplace_back(child->property(kOrderProperty).toULongLong(), child);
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
