/*
 * Opens the two kinds of list as MDI children of the frame and remembers the latest of each in a
 * QPointer, which turns null when its window is deleted. Both openers give the list its language
 * and data before Form_Load, and only then add it to the frame. An active taxpayer list then
 * blocks its caller in waitFor until Descargado ends the wait; the returns list does not.
 */
#include "main/listas.h"

#include <QMdiSubWindow>

#include "main/clsgestorred.h"
#include "main/f_declaracion_lista.h"
#include "main/f_declarante_lista.h"
#include "platform/core/trap.h"
#include "platform/ui/mdiframe.h"

namespace tolve {

LanzadorListas::LanzadorListas(qv::ui::MdiFrame &p_Marco, Globales &p_Globales, clsGestorRed *p_Red,
                               std::function<QString()> p_Idioma)
    : m_Marco(p_Marco), g(p_Globales), m_Red(p_Red), m_Idioma(std::move(p_Idioma))
{
}

QWidget *LanzadorListas::listaAbierta() const
{
    if (m_ListaDeclarantes && m_ListaDeclarantes->isVisible())
        return m_ListaDeclarantes;
    if (m_ListaDeclaraciones && m_ListaDeclaraciones->isVisible())
        return m_ListaDeclaraciones;
    return nullptr;
}

void LanzadorListas::ListaDeclarantes(const gesodao::ObjetoMEMRef &p_Declarante)
{
    if (m_Red)
        m_Red->Desbloquear(QStringLiteral("DECLARANTE"), QString());
    auto *lista = new F_DECLARANTE_LISTA(*this);
    lista->strIdioma = strIdioma();
    lista->Datos.add(p_Declarante, QStringLiteral("DECLARANTE"));
    m_ListaDeclarantes = lista;
    // Connected before Form_Load and waitFor, since a Descargado sent before the connection would
    // be lost.
    QObject::connect(lista, &F_DECLARANTE_LISTA::Descargado, &m_Marco, [this, lista] { m_Marco.endWait(lista); });
    lista->Form_Load();
    QMdiSubWindow *sub = m_Marco.addChild(lista, true);
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowSystemMenuHint);
    // The list can be deleted while waitFor runs, so only this guarded pointer may be used
    // afterwards. A load that leaves booActivo false skips the wait and closes the list here.
    const QPointer<F_DECLARANTE_LISTA> viva(lista);
    if (lista->booActivo)
        m_Marco.waitFor(lista);
    if (viva && !viva->booActivo)
        viva->close();
}

void LanzadorListas::ListaDeclaraciones(const gesodao::ObjetoMEMRef &p_Declarante,
                                        const gesodao::ObjetoMEMRef &p_Declaracion)
{
    auto *lista = new F_DECLARACION_LISTA(*this);
    lista->strIdioma = strIdioma();
    lista->Datos.add(p_Declarante, QStringLiteral("DECLARANTE"));
    lista->Datos.add(p_Declaracion, QStringLiteral("DEC847"));
    m_ListaDeclaraciones = lista;
    lista->Form_Load();
    QMdiSubWindow *sub = m_Marco.addChild(lista, true);
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowSystemMenuHint);
}

} // namespace tolve
