/*
 * Loads the two watermark bitmaps from a folder with Cargar, hands them out by value, and replaces
 * them with empty pictures in Cerrar.
 */
#include "printing/gesiimg/f_imagenes.h"

#include "platform/core/paths.h"
#include "platform/core/trap.h"

namespace gesiimg {

namespace {

// An empty folder name is not tried at all, so it cannot turn into a search by bare file name. If
// loading throws, the empty picture made at the start is returned.
qv::printer::Picture cargarImagen(const QString &p_strCarpeta, const QString &p_strFichero)
{
    qv::printer::Picture imagen;
    if (!p_strCarpeta.isEmpty())
        qv::trapSilently([&] {
            imagen = qv::printer::Picture::load(qv::paths::resolve(qv::paths::join(p_strCarpeta, p_strFichero)));
        });
    return imagen;
}

} // namespace

F_IMAGENES::F_IMAGENES() = default;
F_IMAGENES::~F_IMAGENES() = default;

void F_IMAGENES::Cargar(const QString &p_strCarpeta)
{
    m_picBorrador = cargarImagen(p_strCarpeta, strFicheroBorrador());
    m_picDesarrollo = cargarImagen(p_strCarpeta, strFicheroDesarrollo());
}

qv::printer::Picture F_IMAGENES::picEjemplarNoValido() const
{
    return m_picBorrador;
}

qv::printer::Picture F_IMAGENES::picEjemplarNoValidoDesarrollo() const
{
    return m_picDesarrollo;
}

void F_IMAGENES::Cerrar()
{
    m_picBorrador = {};
    m_picDesarrollo = {};
}

} // namespace gesiimg
