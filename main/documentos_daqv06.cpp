// The attached-documents library behind the program's document commands.
// It is connected while the program's statics are initialised, so every
// binary that carries this set has the commands and none that lacks it does.
#include "documents/daqv06/documentos.h"
#include "main/documentos.h"

namespace tolve {

namespace {

const QString kModelo = QStringLiteral("847");

void Preparar(daqv06::clsDocumento &p_Documento, const PeticionDocumento &p_Peticion)
{
    if (const auto &c = p_Peticion.contribuyente) {
        // The order of the taxpayer list's hand-over.
        p_Documento.AsignarNIF(false, c->strNIF);
        p_Documento.AsignarNombre(false, c->strNombre);
        p_Documento.AsignarCPO(false, c->strCPO);
        p_Documento.AsignarDomicilio(false, c->strDomicilio);
        p_Documento.AsignarMunicipio(false, c->strMunicipio);
        p_Documento.AsignarNumero(false, c->strNumero);
        p_Documento.AsignarPiso(false, c->strPiso);
        p_Documento.AsignarProvincia(false, c->strProvincia);
        p_Documento.AsignarEscalera(false, c->strEscalera);
        p_Documento.AsignarPuerta(false, c->strPuerta);
    }
    p_Documento.strOrgano = p_Peticion.strOrgano;
    p_Documento.colConceptos = p_Peticion.colConceptos;
}

void Mostrar(const PeticionDocumento &p_Peticion)
{
    switch (p_Peticion.tipo) {
    case TipoDocumento::Rectificacion: {
        daqv06::clsRectificacion documento;
        Preparar(documento, p_Peticion);
        documento.MostrarRectificacion(p_Peticion.strIdioma, kModelo, p_Peticion.booPruebas);
        break;
    }
    case TipoDocumento::Requerimiento: {
        daqv06::clsRequerimiento documento;
        Preparar(documento, p_Peticion);
        documento.MostrarRequerimiento(p_Peticion.strIdioma, kModelo, p_Peticion.booPruebas);
        break;
    }
    case TipoDocumento::Recurso: {
        daqv06::clsRecurso documento;
        Preparar(documento, p_Peticion);
        documento.MostrarRecurso(p_Peticion.strIdioma, kModelo, p_Peticion.booPruebas);
        break;
    }
    }
}

[[maybe_unused]] const bool g_booConectado = (ConectarDocumentos(&Mostrar), true);

} // namespace

} // namespace tolve
