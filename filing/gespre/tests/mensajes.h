// A message manager holding the codes a test needs, in both languages, and
// no data base.
#pragma once

#include <memory>

#include "common/gesmsg/clsgesmsg.h"

namespace gespre::pruebas {

// Builds a message manager in memory, storing a text under C and another under E for each code
// given, and sets the language the manager works in. gestorArbol passes a ready list of codes
// through the same path. The texts are read as UTF-8, so accents survive, while codes and language
// are read as Latin-1.
inline std::shared_ptr<gesmsg::clsGesMSG>
gestorMensajes(std::initializer_list<std::tuple<const char *, const char *, const char *>> p_Mensajes,
               const char *p_strIdioma = "C")
{
    auto gestor = std::make_shared<gesmsg::clsGesMSG>();
    gestor->strIdioma = QString::fromLatin1(p_strIdioma);
    for (const auto &[codigo, cas, eus] : p_Mensajes) {
        gesmsg::TextosMensaje textos;
        textos.add(QString::fromUtf8(cas), QStringLiteral("C"));
        textos.add(QString::fromUtf8(eus), QStringLiteral("E"));
        // The set of texts is moved into the collection, so a new one is built on each turn.
        gestor->colMensajes.add(std::move(textos), QString::fromLatin1(codigo));
    }
    return gestor;
}

inline std::shared_ptr<gesmsg::clsGesMSG> gestorArbol(const char *p_strIdioma = "C")
{
    return gestorMensajes({{"M_CANCELAR", "Cancelar", "Utzi"},
                           {"M_GENERANDO_INFORME", "Generando el informe", "Txostena sortzen"},
                           {"M_ESPERE", "Espere, por favor", "Itxaron, mesedez"},
                           {"M_CARGA_ERRORES", "Cargando los errores", "Erroreak kargatzen"},
                           {"M_LISTA_ERRORES", "Listado de Errores", "Erroreen Zerrenda"},
                           {"M_SALIR", "&Salir", "&Irten"}},
                          p_strIdioma);
}

} // namespace gespre::pruebas
