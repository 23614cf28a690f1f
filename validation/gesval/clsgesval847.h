// The rules a taxpayer ("DECLARANTE") and a return of form 847 ("DEC847")
// must meet before they are stored, printed or filed. Each rule that fails
// adds one numbered entry (codigoserror.h) to the caller's error list, in a
// fixed order; the texts, gravity and order of the entries are the
// catalogue's. Most rules follow the object definitions (mandatory
// properties, amounts and their digits, percentages and their defaults);
// the taxpayer rules and the difference rule name fixed properties.
// Run-time failures (a missing list, a property the object lacks) are shown
// in a box titled with the operation and mark its result failed; the next
// step still runs.
#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

#include "data/gesbas/tiposalmacen.h"
#include "data/geserr/clslistaerrores.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gesodao/objetomem.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace gesval {

class QV_EXPORT clsGesVal847
{
public:
    clsGesVal847();
    ~clsGesVal847();
    clsGesVal847(const clsGesVal847 &) = delete;
    clsGesVal847 &operator=(const clsGesVal847 &) = delete;

    // A manager of its own, with no definitions, until booInicializar.
    std::shared_ptr<gesodao::clsgestorObjetos> goGestorObjetos;
    QString strOBJ_DECLARANTE;
    QString strOBJ_DECLARACION;
    // Kept; read by no rule.
    QString strOBJ_TITULO;
    // The lists collection: "PROVINCIAS" (items "K_1" to "K_" plus the
    // count) and "SIGLAS" are read.
    std::shared_ptr<const gesbas::ListaListas> colListas;
    // "C" or "E": the column a province name is looked up in.
    QString strIdioma;

    bool booInicializar(std::shared_ptr<gesodao::clsgestorObjetos> p_GesObj,
                        std::shared_ptr<const gesbas::ListaListas> p_Listas, const QString &p_strObjDeclarante,
                        const QString &p_strObjDeclaracion, const QString &p_strObjTitulo);
    // Mandatory properties, NIF (7, 8), name (3), province (13, 14), postal
    // code (17), street type (15) and, when any part is filled in, bank
    // account (9). True when none failed.
    bool booValidarDeclarante(const gesodao::ObjetoMEM &p_colDatos, geserr::clsListaErrores &p_objListaErrores);
    // At least five characters whose first two are a listed province's code
    // (a one-digit code with a leading zero); otherwise adds 17 itself.
    bool booValidarCodigoPostal(const QString &p_strCod, const gesbas::ListaCodigos &p_Lista,
                                geserr::clsListaErrores &p_objListaErrores);
    // Mandatory properties (1), amount limits (16), all amounts zero (18),
    // percentages (2, 4) and the difference (5, 6). True when none failed.
    bool booValidarDeclaracion(const gesodao::ObjetoMEM &p_colDatos, geserr::clsListaErrores &p_objListaErrores);
    // Whether the code is listed with a Spanish text; adds no error.
    bool booValidarSiglas(const gesbas::ListaCodigos &p_colSiglas, const QString &p_strCod);
    // The province whose name (in the language's column, compared exactly)
    // is p_strProv: its code into p_lngCod, which is not cleared first. True
    // when nothing failed and the code is not 0. Adds no error.
    bool booValidarProvincia(const gesbas::ListaCodigos &p_colProvincias, const QString &p_strProv, bool &p_booCorrecta,
                             const QString &p_strIdioma, qint32 &p_lngCod);
    // The same walk by position over a municipality list; p_lngCod is
    // cleared first.
    bool booValidarMunicipio(const gesbas::ListaCodigos &p_colMunicipio, const QString &p_strMunicipio,
                             bool &p_booCorrecta, const QString &p_strIdioma, qint32 &p_lngCod);
    void AgregarMsg(const QString &p_strValor, const QString &p_strKey);
    void VaciarMsg();

    // The messages added; read by no rule.
    const qv::KeyedCollection<QString> &colMensajes() const { return m_colMensajes; }

private:
    bool booValidarObligatorios(const QString &p_strObjeto, const gesodao::ObjetoMEM &p_colDatos,
                                geserr::clsListaErrores &p_objListaErrores);
    bool booValidarTopes(const QString &p_strObjeto, const gesodao::ObjetoMEM &p_colDatos,
                         geserr::clsListaErrores &p_objListaErrores);
    bool booValidarImportesCero(const QString &p_strObjeto, const gesodao::ObjetoMEM &p_colDatos,
                                geserr::clsListaErrores &p_objListaErrores);
    bool booValidarPorcentajes(const QString &p_strObjeto, const gesodao::ObjetoMEM &p_colDatos,
                               geserr::clsListaErrores &p_objListaErrores);
    bool booValidarDiferencia(const QString &p_strObjeto, const gesodao::ObjetoMEM &p_colDatos,
                              geserr::clsListaErrores &p_objListaErrores);

    // The mandatory properties of a definition, in its order, with their
    // memory types: the same for every object of the definition, so asked
    // once for it. Not made (null) for a definition some question about
    // them would answer with a box: its objects are checked by name.
    struct Obligatoria
    {
        qint16 intPosicion = 0;
        QString strPropiedad;
        QString strTipoMemoria;
        // Where the last object held it.
        qsizetype lngVisto = 0;
    };
    struct ObligatoriasDefinicion
    {
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
        bool booHecha = false;
        std::vector<Obligatoria> colObligatorias;
    };
    ObligatoriasDefinicion *obligatorias(const QString &p_strObjeto);

    qv::KeyedCollection<QString> m_colMensajes;
    QHash<QString, ObligatoriasDefinicion> m_colObligatorias;
    // Where the taxpayer's definition has each text the taxpayer rules read
    // (0 where it is not a text under that name exactly), and where the
    // last taxpayer held it.
    struct TextoLeido
    {
        qint16 intPosicion = 0;
        qsizetype lngVisto = 0;
    };
    std::shared_ptr<const gesodao::clsDefinicionObjeto> m_DefinicionTextos;
    std::vector<TextoLeido> m_colTextos;
};

} // namespace gesval
