// The windows' key preview: an Enter typed anywhere in a window moves to the
// next field, as Tab does, before the control that has the focus sees it.
#pragma once

class QWidget;

namespace tolve {

// Lives with the window.
void IntroComoTab(QWidget *p_Form);

} // namespace tolve
