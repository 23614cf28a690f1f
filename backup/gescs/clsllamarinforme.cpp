/*
 * Turns a window that does not block into a call that returns its answer. Query names gathered
 * beforehand reach the window through a shared list, the other settings are assigned just before
 * it shows, and a local event loop holds the caller until it closes.
 */
#include "backup/gescs/clsllamarinforme.h"

#include <QEventLoop>

#include "backup/gescs/f_informe_cs.h"
#include "platform/core/trap.h"

namespace gescs {

ClsLLamarInforme::ClsLLamarInforme() : m_colConsultas(std::make_shared<registrobas::ListaNombres>()) {}

ClsLLamarInforme::~ClsLLamarInforme() = default;

bool ClsLLamarInforme::booAgregarConsultas(const QString &p_strNombreConsultas)
{
    return qv::trap(QStringLiteral("Agregar Consultas"),
                    [&] { m_colConsultas->add(p_strNombreConsultas, p_strNombreConsultas); });
}

void ClsLLamarInforme::MostrarFormularioInforme()
{
    qv::trap(QStringLiteral("Mostrar Formulario Imforme"), [&] {
        F_INFORME_CS informe;
        informe.strBDE = strBDE;
        informe.strBDL = strBDL;
        informe.strConfiguracion = strConfiguracion;
        informe.strRutaCs = strRutaCs;
        informe.setStrIdioma(strIdioma);
        informe.colConsultas = m_colConsultas;
        informe.strTituloListaElementos = strTituloListaElementos;
        informe.strTituloNumElementos = strTituloNumElementos;
        // Shown without blocking; the caller's stack waits beneath it while
        // the process's events run.
        QEventLoop espera;
        QObject::connect(&informe, &F_INFORME_CS::cerrada, &espera, &QEventLoop::quit);
        informe.show();
        // A quit() sent before exec() starts is lost, so entering the loop after a close during
        // show() would wait for a signal already spent.
        if (informe.BooActivo)
            espera.exec();
        // Must be copied out here, since informe is destroyed when the lambda ends.
        booAceptar = informe.booAceptar;
    });
}

} // namespace gescs
