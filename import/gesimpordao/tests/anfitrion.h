// A host of the import wizard for the tests, the fuzz target and the
// benchmark: it accepts every record unless a test says otherwise, notes
// every call with the chain of values it got (entity and code of each
// link), and lets a test change what it answers.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "import/gesimpordao/clsgesimportacion.h"
#include "import/gesimpordao/f_importar.h"

namespace gesimpordao::pruebas {

// "A:0001 B:0002": each link of a chain, its entity and its code (K_2).
inline QString strCadena(const ValoresEntidad &p_colValores)
{
    QStringList partes;
    for (qsizetype i = 1; i <= p_colValores.count(); ++i) {
        const qv::Collection &mac = *p_colValores.item(i);
        const qv::Variant *codigo = mac.find(QStringLiteral("K_2"));
        partes << p_colValores.key(i) + u':' + (codigo ? codigo->toString().trimmed() : QString());
    }
    return partes.join(u' ');
}

class Anfitrion : public clsAppImportacion
{
public:
    struct Llamada
    {
        QString strEntidad;
        QString strCadena;
        QString strClave;
        QString strClavePadre;
        QString strEntidadSiguiente;
        QString strCadenaSiguiente;
        bool booSustituir = false;
    };

    std::function<void(QString &)> alCargarFormato;
    std::function<bool(QString &, QString &)> alIdentificar;
    std::function<bool(ValoresEntidad &, const QString &, QString &, QString &, bool &, bool &, qv::Collection &)>
        alValidar;
    std::function<void(ValoresEntidad &, const QString &, bool &, qv::Collection &)> alImportar;
    std::function<void(F_IMPORTAR &)> alAntesDeImportar;

    // Off, the calls are not noted (the fuzz target's inputs).
    bool booAnotar = true;
    QList<Llamada> colValidados;
    QList<Llamada> colImportados;
    QStringList colTablas;
    F_IMPORTAR *frmRecibida = nullptr;

    void CargarFormato(QString &p_strTablaFormato) override
    {
        colTablas << p_strTablaFormato;
        if (alCargarFormato)
            alCargarFormato(p_strTablaFormato);
    }
    bool booIdentificarRegistrosEspeciales(QString &p_strRegistro, QString &p_strFormato, bool, QString &) override
    {
        return alIdentificar ? alIdentificar(p_strRegistro, p_strFormato) : false;
    }
    bool booValidar(ValoresEntidad &p_colValores, const QString &p_strEntidad, clsGesImportacion &, QString &p_strClave,
                    QString &p_strClavePadre, bool &p_booRechazado, bool &p_booExiste,
                    qv::Collection &p_colMensajes) override
    {
        if (booAnotar)
            colValidados.append({p_strEntidad, strCadena(p_colValores), p_strClave, p_strClavePadre, {}, {}, false});
        return alValidar ? alValidar(p_colValores, p_strEntidad, p_strClave, p_strClavePadre, p_booRechazado,
                                     p_booExiste, p_colMensajes)
                         : true;
    }
    void AntesDeImportar(F_IMPORTAR &p_frmImportar) override
    {
        frmRecibida = &p_frmImportar;
        if (alAntesDeImportar)
            alAntesDeImportar(p_frmImportar);
    }
    bool booImportar(ValoresEntidad &p_colValores, const QString &p_strEntidad, ValoresEntidad &p_colSiguientes,
                     QString &p_strEntidadSiguiente, bool &p_booSaltarSiguiente, bool &p_booSustituir, bool,
                     qv::Collection &p_colMensajes) override
    {
        colImportados.append({p_strEntidad,
                              strCadena(p_colValores),
                              {},
                              {},
                              p_strEntidadSiguiente,
                              strCadena(p_colSiguientes),
                              p_booSustituir});
        if (alImportar)
            alImportar(p_colValores, p_strEntidad, p_booSaltarSiguiente, p_colMensajes);
        return true;
    }
};

// A record of the test formats: type letter, code of four, name of ten.
inline QByteArray registro(char p_chTipo, const char *p_strCodigo, const char *p_strNombre = "NOMBRE")
{
    return QByteArray(1, p_chTipo) + QByteArray(p_strCodigo).leftJustified(4, ' ', true) +
           QByteArray(p_strNombre).leftJustified(10, ' ', true);
}

} // namespace gesimpordao::pruebas
