// The openers of the taxpayer list and of a taxpayer's returns list inside
// the main window: each list is an MDI child, and the taxpayer list is
// waited for until it ends. The main window keeps one; a test may make its
// own over a plain frame.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "data/gesodao/objetomem.h"
#include "main/globales.h"

namespace qv::ui {
class MdiFrame;
}

namespace tolve {

class clsGestorRed;

class LanzadorListas
{
public:
    // p_Red may be null (no network manager: nothing is locked).
    LanzadorListas(qv::ui::MdiFrame &p_Marco, Globales &p_Globales, clsGestorRed *p_Red,
                   std::function<QString()> p_Idioma);

    // Releases this copy's taxpayer locks, shows a new taxpayer list that
    // selects the given taxpayer first and returns when that list has closed.
    void ListaDeclarantes(const gesodao::ObjetoMEMRef &p_Declarante);
    // Shows the taxpayer's returns list and returns at once.
    void ListaDeclaraciones(const gesodao::ObjetoMEMRef &p_Declarante, const gesodao::ObjetoMEMRef &p_Declaracion);
    // A taxpayer list or returns list is open.
    bool booListaAbierta() const { return listaAbierta() != nullptr; }
    QWidget *listaAbierta() const;

    qv::ui::MdiFrame &marco() const { return m_Marco; }
    Globales &globales() const { return g; }
    clsGestorRed *red() const { return m_Red; }
    QString strIdioma() const { return m_Idioma(); }

private:
    qv::ui::MdiFrame &m_Marco;
    Globales &g;
    clsGestorRed *m_Red;
    std::function<QString()> m_Idioma;
    QPointer<QWidget> m_ListaDeclarantes;
    QPointer<QWidget> m_ListaDeclaraciones;
};

} // namespace tolve
