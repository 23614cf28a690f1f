// The way into the backup content report: the restore fills it, calls
// MostrarFormularioInforme, which shows the report window and waits until
// it closes, and reads the answer from booAceptar.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/core/export.h"

namespace gescs {

class QV_EXPORT ClsLLamarInforme
{
public:
    ClsLLamarInforme();
    ~ClsLLamarInforme();
    ClsLLamarInforme(const ClsLLamarInforme &) = delete;
    ClsLLamarInforme &operator=(const ClsLLamarInforme &) = delete;

    // "E" Basque, anything else Spanish.
    QString strIdioma;
    // True when the user accepted and confirmed.
    bool booAceptar = false;
    // The data base reported on (the copy's).
    QString strBDE;
    // The program's read-only data base, with COPIASEGURIDAD_CAMPOS.
    QString strBDL;
    // The INI file of the list's column widths.
    QString strConfiguracion;
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    QString strRutaCs;

    // Registers a stored query of the copy's data base under its own name;
    // false, after its box ("Agregar Consultas"), for one already there.
    bool booAgregarConsultas(const QString &p_strNombreConsultas);
    // Shows the report and returns when it is closed.
    void MostrarFormularioInforme();

private:
    std::shared_ptr<registrobas::ListaNombres> m_colConsultas;
};

} // namespace gescs
