// The base class of the system's own controls (the typed text box, the yes/no
// list, ...). The window model tells a user control by this class: its own
// Q_PROPERTYs are its members by name, and its inner widgets are its parts,
// never controls of the window.
#pragma once

#include <QWidget>

#include "platform/core/export.h"

namespace qv::ui {

class QV_EXPORT UserControl : public QWidget
{
    Q_OBJECT

public:
    explicit UserControl(QWidget *parent = nullptr) : QWidget(parent) {}
};

} // namespace qv::ui
