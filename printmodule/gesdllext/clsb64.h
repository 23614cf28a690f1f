// Base64 text of texts and files and back, with the standard alphabet of
// RFC 4648, the system's own order of the same characters (the setting of
// ajustescodificacion.h, in force at creation) or a caller's. Encoding can
// break the text into lines of 76 characters with CR LF between them (none
// after the last). Decoding drops every CR LF pair and every "=" wherever
// they stand and takes any other character outside the alphabet as 0; a
// file decodes exactly as its whole text would, a CR LF pair split between
// two blocks included. Nothing is shown: failures are texts in colErrores,
// each the operation's name, ": " and what failed.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "common/registrobas.h"

namespace gesdllext {

using registrobas::ListaNombres;

class clsB64
{
public:
    clsB64();

    // The failures since the last alphabet was installed; a caller may
    // replace it, by nothing too (the next failure makes a new one).
    std::shared_ptr<ListaNombres> colErrores() const { return m_colErrores; }
    void setColErrores(std::shared_ptr<ListaNombres> p_colErrores) { m_colErrores = std::move(p_colErrores); }

    bool booInicializarModoVorsta();
    bool booInicializarModoStandard();
    // The text trimmed must be 64 characters; otherwise the alphabet in
    // force stays.
    bool booInicializarModoPersonalizado(const QString &p_strTabla);

    bool booCodificarCadena(const QString &p_strCadena, QString &p_strCadenaB64, bool p_booGenerarRetornosCarro);
    bool booDecodificarCadena(const QString &p_strCadenaB64, QString &p_strCadena);
    // The target is replaced (made again with the bits it had, so a
    // temporary file stays its owner's) and written beside itself, so a
    // failure leaves it absent rather than torn.
    bool booCodificarFichero(const QString &p_strFichero, const QString &p_strFicB64, bool p_booInsertarSaltosLinea);
    bool booDecodificarFichero(const QString &p_strFicB64, const QString &p_strFic);

    // The byte forms the members above are made of.
    QByteArray codificar(const char *data, qint64 size, bool saltosLinea) const;
    QByteArray decodificar(const char *text, qint64 size) const;

    static constexpr int kLongitudLinea = 76;

private:
    bool booInicializar(const QString &p_strTabla);
    void anotar(const char *operacion, const QString &texto);
    bool destinoReemplazable(const char *operacion, const QString &p_strDestino);
    bool existeOrigen(const char *operacion, const QString &p_strOrigen);

    std::array<char, 64> m_alfabeto{};
    std::array<std::uint8_t, 256> m_valores{};
    std::shared_ptr<ListaNombres> m_colErrores;
};

} // namespace gesdllext
