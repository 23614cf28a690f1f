/*
 * Holds the one function pointer through which documents are shown, and builds the requests handed
 * to it. A request is filled in by language and kind, then forwarded if a function is connected.
 */
#include "main/documentos.h"

#include "platform/core/system.h"

namespace tolve {

namespace {

// Constant-initialised, so a connection made while another file's statics
// are initialised is never overwritten.
constinit FuncionDocumentos g_Documentos = nullptr;

} // namespace

void ConectarDocumentos(FuncionDocumentos p_Funcion)
{
    g_Documentos = p_Funcion;
}

bool booDocumentosConectados()
{
    return g_Documentos != nullptr;
}

PeticionDocumento peticionDocumento(TipoDocumento p_Tipo, const QString &p_strIdioma)
{
    // The match is exact: "c" or an empty text gives the Basque captions.
    const bool booCastellano = p_strIdioma == u"C";
    // The contributor stays unset here; a caller that has one adds it before showing the document.
    PeticionDocumento peticion;
    peticion.tipo = p_Tipo;
    peticion.strIdioma = p_strIdioma;
    peticion.strOrgano = booCastellano ? QStringLiteral("ADMINISTRACION TRIBUTOS DIRECTOS")
                                       : QStringLiteral("ZUZENEKO ZERGEN ADMINISTRAZIOA");
    peticion.colConceptos = {booCastellano ? QStringLiteral("I.R.P.F PAGO FRACCIONADO Modelo 847")
                                           : QStringLiteral("P.F.E.Z ZATIKAKO ORDAINKETA 847 Eredua")};
    peticion.booPruebas = qv::sys::buildVersion().revision > 0;
    return peticion;
}

void MostrarDocumento(const PeticionDocumento &p_Peticion)
{
    if (g_Documentos)
        g_Documentos(p_Peticion);
}

} // namespace tolve
