// The keyed file mark: "Z", the keyed digest of everything before it as 32
// upper-case hexadecimal digits (clsMD5, its key block first), CR LF; 35
// bytes at the very end of a file. Marking works on a temporary copy (made
// with the content and the mark in one write, the owner's alone) or on the
// file itself (the mark appended in one write); verifying compares the
// digits of the last 35 bytes with the digest of what precedes them. The key
// is the system's setting (ajustescodificacion.h) unless a caller sets
// another. Nothing is shown but through MsgBoxError and the key's own check.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "printmodule/gesdllext/clsmd5.h"

namespace gesdllext {

class QV_EXPORT clsKweMD5
{
public:
    clsKweMD5();

    bool booUtilizarTemporal() const { return m_booUtilizarTemporal; }
    void setBooUtilizarTemporal(bool p_booValor) { m_booUtilizarTemporal = p_booValor; }
    const QString &strMarcaFichero() const { return m_strMarcaFichero; }
    const QString &strMD5() const { return m_strMD5; }
    // 1 to 63 characters are filled with blanks to 64, 64 are taken as they
    // are, the empty text removes the key; a longer one is refused with a
    // box and the key stays as it was.
    void setStrClave(const QString &p_strClave);
    const QString &strFicheroCodificado() const { return m_strFicheroCodificado; }
    // 0, -2 when the mark does not match the content, or a failure's number.
    qint16 intError() const { return m_intError; }
    bool booClaveIncorrecta() const { return m_intError == kNoCoincide; }
    QString strError() const;
    void MsgBoxError() const;

    bool booCodificarFichero(const QString &p_strFichero);
    bool booDeCodificarFichero(const QString &p_strFichero);
    // With booUtilizarTemporal, deletes the marked copy (a failure shows a
    // box, also when no copy was made).
    void DestruirFicheroTemporal();

    static constexpr qint16 kNoCoincide = -2;
    static constexpr qint32 kLongitudMarca = 35;

private:
    std::optional<QString> clave() const;
    void fallo(int number, const QString &description);

    clsMD5 m_md5;
    bool m_booUtilizarTemporal = true;
    QString m_strClave;
    QString m_strFicheroCodificado;
    QString m_strMD5;
    QString m_strMarcaFichero;
    qint16 m_intError = 0;
    QString m_strError;
};

} // namespace gesdllext
