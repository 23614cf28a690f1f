// The attached documents as the program's commands reach them: the main
// window's three commands and the taxpayer list's pop-up name the kind and,
// from the list, the taxpayer's data; the issuing body and the concept are
// chosen here by the language. The library itself is connected by the set
// that carries it (TOLVE_2006_src); a build without it (the print module's
// tests link the program's other sources, which carry another build of the
// print processor) shows the commands disabled.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tolve {

enum class TipoDocumento { Rectificacion = 1, Requerimiento = 2, Recurso = 3 };

// The contributor's data as the taxpayer list hands them over.
struct ContribuyenteDocumento
{
    QString strNIF;
    QString strNombre;
    QString strCPO;
    QString strDomicilio;
    QString strMunicipio;
    QString strNumero;
    QString strPiso;
    QString strProvincia;
    QString strEscalera;
    QString strPuerta;
};

// One command's document: its kind, the program's language ("C" or "E"),
// the issuing body, the concept captions, the contributor when the command
// comes from the taxpayer list, and the test flag.
struct PeticionDocumento
{
    TipoDocumento tipo = TipoDocumento::Rectificacion;
    QString strIdioma;
    QString strOrgano;
    QStringList colConceptos;
    std::optional<ContribuyenteDocumento> contribuyente;
    bool booPruebas = false;
};

using FuncionDocumentos = void (*)(const PeticionDocumento &);

// Set once, by the set that carries the library, before main() runs.
void ConectarDocumentos(FuncionDocumentos p_Funcion);
bool booDocumentosConectados();

// The request of a command in the language ("C" Spanish, anything else
// Basque), with the build's test flag (a revision above 0).
PeticionDocumento peticionDocumento(TipoDocumento p_Tipo, const QString &p_strIdioma);
// Shows the document modally and returns when the user is done; nothing
// comes back. Without a connected library it does nothing.
void MostrarDocumento(const PeticionDocumento &p_Peticion);

} // namespace tolve
