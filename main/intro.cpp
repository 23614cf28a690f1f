#include "main/intro.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "common/b_utilidades_comun.h"

namespace tolve {
namespace {

class FiltroIntro : public QObject
{
public:
    explicit FiltroIntro(QWidget *p_Form) : QObject(p_Form), m_Form(p_Form) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !m_Form || (w != m_Form && !m_Form->isAncestorOf(w)))
            return false;
        qint16 intTecla = 13;
        B_Utilidades_Comun::EnviarTecla_Tab(intTecla);
        return true;
    }

private:
    QPointer<QWidget> m_Form;
};

} // namespace

void IntroComoTab(QWidget *p_Form)
{
    qApp->installEventFilter(new FiltroIntro(p_Form));
}

} // namespace tolve
