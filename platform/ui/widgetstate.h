// What a widget keeps beyond what Qt knows lives in a child object of it,
// made on first use. Rows are read one by one through their widget, so the
// last widget asked for is remembered; both are guarded, so a deleted one is
// never taken for a new one at its address.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace qv::ui {

// The State child of the widget; `make` makes it where there is none.
template <class State, class Widget, class Make> State &stateOf(Widget *widget, Make make)
{
    static QPointer<Widget> lastWidget;
    static QPointer<State> lastState;
    if (lastWidget == widget && lastState)
        return *lastState;
    State *state = widget->template findChild<State *>(QString(), Qt::FindDirectChildrenOnly);
    if (!state)
        state = make();
    lastWidget = widget;
    lastState = state;
    return *state;
}

} // namespace qv::ui
