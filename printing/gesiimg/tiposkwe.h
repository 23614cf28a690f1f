// The collections the document packages pass between their classes: the
// operation log (a text line each, shared with whoever fills it), the
// internet variables of a package ("NOMBRE" and "VALOR", keyed by name),
// lists of files (preprints, metafiles, each a keyed set of texts) and the
// documents of a package. A VB collection is a reference: these are shared
// objects, so a callee that fills one fills the caller's.
#pragma once

#include <QString>

#include <memory>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"
#include "printing/gesiimg/registrosimpresion.h"

namespace gesiimg {

using registrobas::ListaNombres;
using registrobas::RegistroBAS;

// Lines "[KIND]:[operation]:text", made by the first line added.
using LogKWE = std::shared_ptr<ListaNombres>;

// "NOMBRE" (trimmed, upper case) and "VALOR" (trimmed).
using VariableInternet = qv::KeyedCollection<QString>;
// Keyed by the variable's name.
using ListaVariablesInternet = qv::KeyedCollection<VariableInternet>;

// One file of a list: "CODIGO" and "FICHERO" (preprints to pack), or the
// fields of a metafile's header record and its "ARCHIVO" (metafiles read).
using ElementoArchivo = qv::KeyedCollection<QString>;
// Keyed by the file's code.
using ListaArchivos = qv::KeyedCollection<ElementoArchivo>;

// The pages of a package document, in the order of their PAG records.
using ListaPaginasKWE = qv::KeyedCollection<std::shared_ptr<PaginaImpresion>>;

class clsDocKWE;
using ListaDocumentosKWE = qv::KeyedCollection<std::shared_ptr<clsDocKWE>>;

// The value of a variable by its name, trimmed; "" without one.
inline QString strValorDe(const ListaVariablesInternet *p_colVariables, const QString &p_strNombre)
{
    if (!p_colVariables)
        return QString();
    const VariableInternet *v = p_colVariables->find(p_strNombre);
    const QString *valor = v ? v->find(QStringLiteral("VALOR")) : nullptr;
    return valor ? *valor : QString();
}

// A name a package or a definition file gives for a file or folder of the
// print library, used in paths and in FTP commands: letters and digits of
// ASCII, "_", "." and "-" only, no "..", not "." alone.
bool booNombreSeguroBiblioteca(const QString &p_strNombre);

} // namespace gesiimg
