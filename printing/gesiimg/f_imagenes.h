// The holder of the two watermark pictures that printed pages carry when they
// are not valid for filing: one for ordinary builds, one for development
// builds (the same text with a second line). Never shown; each processor
// keeps one and loads it from its folder of page images, where the build
// puts the two bitmaps beside the page images of every library.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/printer/picture.h"

namespace gesiimg {

class QV_EXPORT F_IMAGENES
{
public:
    // The names of the two bitmaps in a folder of page images.
    static QString strFicheroBorrador() { return QStringLiteral("BORRADOR.BMP"); }
    static QString strFicheroDesarrollo() { return QStringLiteral("DESARROLLO.BMP"); }

    F_IMAGENES();
    ~F_IMAGENES();
    F_IMAGENES(const F_IMAGENES &) = delete;
    F_IMAGENES &operator=(const F_IMAGENES &) = delete;

    // Takes the two pictures of the folder; one that cannot be read (missing,
    // a link, no regular file, no picture) is none. Failures are silent.
    void Cargar(const QString &p_strCarpeta);

    // No picture on failure.
    qv::printer::Picture picEjemplarNoValido() const;
    qv::printer::Picture picEjemplarNoValidoDesarrollo() const;
    // Lets the pictures go.
    void Cerrar();

private:
    qv::printer::Picture m_picBorrador;
    qv::printer::Picture m_picDesarrollo;
};

} // namespace gesiimg
