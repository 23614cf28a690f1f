// The help launcher: opens a page of the program's HTML help, named by page
// and language ("<folder>/<page>_<language>.HTML"), in the program the
// desktop associates with it, at a bookmark when one is given. A failure of
// the opening is told by the code the shell would give, in a plain box.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"

namespace gestayuda {

// How a page is handed to the desktop; tests put their own in its place.
class QV_EXPORT AbridorPaginas
{
public:
    virtual ~AbridorPaginas();
    // The page's file, or its address with the bookmark; true when the
    // desktop took it.
    virtual bool booAbrir(const QString &p_strFicheroODireccion) = 0;
};

// The opener used from now on; null restores the desktop's (xdg-open).
QV_EXPORT void setAbridorPaginas(std::shared_ptr<AbridorPaginas> p_Abridor);

// The shell's code text of the table the launcher reports by.
QV_EXPORT QString strTextoCodigo(qint32 p_lngCodigo);

class QV_EXPORT clsGestorAyuda
{
public:
    QString strRuta() const { return m_strRuta; }
    void setStrRuta(const QString &p_strRuta) { m_strRuta = p_strRuta; }

    // Opens page p_strNombre in language p_strIdioma from folder p_strRuta,
    // at p_strMarcador when it is not blank.
    void Ayuda(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
               QString &p_strMarcador);
    // Ayuda with the folder strRuta; ignores every failure of its own.
    void MostrarAyuda(const QString &p_strNombre, const QString &p_strIdioma, QString &p_strMarcador);

private:
    QString m_strRuta;
};

} // namespace gestayuda
