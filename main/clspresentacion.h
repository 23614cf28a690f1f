// The main program's filing object, which the filing manager calls back:
// it checks a selection of returns, changes a return's payment form, and
// does a filing run. A run asks for the print options, loads and checks
// every selected return, writes the print module's data, parameters and
// marks files, starts the print module and waits for it, reads its error
// file, stamps the filed returns in one transaction and keeps owner-only
// copies of the run's four files in the program folder. The taxpayers of a
// run (or of a change of payment form) stay locked from their loading to
// the stamps against other copies of the program.
//
// The data file of a return: its records "R01" to "R06", built from the
// file forms of its three objects, then one box record per amount, whole
// number or percentage of the return that has a box number. A block is
// written whole or not at all: a return whose records cannot all be built
// fails and leaves the file as it was, and the run stops there, since the
// print module would give the box records of a return without its "R01" to
// the taxpayer before it.
#pragma once

#include <QString>
#include <QStringList>

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

#include "data/gesodao/objetomem.h"
#include "filing/gespre/presentacion.h"
#include "main/globales.h"
#include "main/presentacionventana.h"
#include "platform/core/export.h"

namespace gesbas {
class clsInterfazAlmacDAO36;
}
namespace gesodao {
class clsDefinicionObjeto;
}

namespace tolve {

class clsGestorRed;

class QV_EXPORT ClsPresentacion : public gespre::ClsPresentacion
{
public:
    explicit ClsPresentacion(Globales &p_Globales) : g(p_Globales) {}

    QString strIdioma = QStringLiteral("C");
    bool booVelmorBaiMostrado = false;

    // Where a run works, set by its maker. The reference data base (the
    // error file's layouts); the network manager, whose taxpayer locks a
    // run holds (none: no locks); the program folder, which holds
    // ModImp/QVM84706, the Internet folder and the copies of a run's files;
    // the working folder; the seconds the print module may run.
    gesbas::clsInterfazAlmacDAO36 *objLectura = nullptr;
    clsGestorRed *objGestorRed = nullptr;
    QString strCarpetaPrograma;
    QString strCarpetaTrabajo;
    qint32 lngSegundosModuloImpresion = 4 * 3600;

    bool booValidarSeleccion(const gespre::colSeleccion &p_Datos, const QString &p_strTipo,
                             registrobas::ListaNombres &p_colErrores, bool p_booPantalla = false) override;
    bool booModificarFormaPago(gespre::clsGesPresentacion &p_Presentacion,
                               const gespre::colDeclaracion &p_Datos) override;
    bool booRealizarPresentacion(const gespre::colSeleccion &p_Datos, const QString &p_strTipo, bool &p_booRefresh,
                                 gespre::clsGesPresentacion *p_Presentacion) override;

    // The return entry window's own mode: its objects ("DECLARANTE",
    // "DEC847"), no filing manager of the caller's. The check of a filing
    // refuses a deferral or debt (VAL 18) and a surcharge or late-payment
    // interest (VAL 12); printing is not checked. The run makes its own
    // filing manager and closes it, changes the two objects in place,
    // stamps the one return and, after a filing, offers the online office.
    bool booValidarSeleccion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo,
                             registrobas::ListaNombres &p_colErrores);
    bool booRealizarPresentacion(gesodao::colObjetosMEM &p_Datos, const QString &p_strTipo, bool &p_booRefresh);

    // The returns of the last run that the print module filed but whose
    // stamp could not be written, "NIF EJERCICIO PER_COD CONTADOR" each.
    const QStringList &colSinSellar() const { return m_colSinSellar; }

    // The steps of the filing run that write a return's block.
    // Appends the block of one return ("DECLARANTE", "DEC847", "OTROS") to
    // the data file, which the run made; True when all of it was written.
    // With p_Bloques the block is appended there instead, for one write of
    // many blocks.
    bool booCrearFicheroDatos(gesodao::colObjetosMEM &p_Datos, const QString &p_strFichero,
                              QByteArray *p_Bloques = nullptr);
    // The taxpayer's bank entity is not empty.
    bool booHayDatosBancarios(gesodao::colObjetosMEM &p_Datos);
    // The file forms of the three objects by counter ("K_" and the counter),
    // every control character a blank, so a record stays one line.
    bool booCargarMAC(gesodao::colObjetosMEM &p_Datos, gesodao::MAC_FIC &p_MAC);
    // Appends the object's box records; a record that cannot be built fails.
    bool booRecuperarPartidas(const QString &p_strObjeto, gesodao::colObjetosMEM &p_Datos,
                              registrobas::ListaNombres &p_Registros);
    // Appends the records to the file, one line each with CR LF, emptying the
    // list; the file is never made here nor written through a link, and every
    // write and the close are checked.
    bool booGuardarRegistros(registrobas::ListaNombres &p_Registros, const QString &p_strFichero,
                             QByteArray *p_Bloques = nullptr);

    // A property with a box record.
    struct Partida
    {
        enum class Tipo { Ninguno, Importe, Entero, Porcentaje };
        QString strPropiedad;
        qint32 lngPartida = 0;
        Tipo tipo = Tipo::Ninguno;
        // Its position in the definition when its memory type is the one
        // its value is read as (so the read shows no box), else 0.
        qint16 intPosicion = 0;
        // Where the last object held it.
        qsizetype lngVisto = 0;
    };

private:
    struct PartidasObjeto
    {
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion;
        std::vector<Partida> colPartidas;
    };
    PartidasObjeto *colPartidas(const QString &p_strObjeto);
    // The last return's data-file map, whose keys the next return of the
    // same definitions takes again in the same order: its values are
    // written in their places instead of a map being made.
    struct MapaAnterior
    {
        std::shared_ptr<const gesodao::clsDefinicionObjeto> definiciones[3];
        gesodao::MAC_FIC mac;
        bool booValido = false;
    };
    bool booCargarMACRepuesto(gesodao::colObjetosMEM &p_Datos, gesodao::MAC_FIC *&p_MAC);
    MapaAnterior m_MapaAnterior;

    struct Ejecucion;
    bool booEjecutar(Ejecucion &p_Run, gespre::clsGesPresentacion *p_Presentacion);
    void DeclaracionDeLaEjecucion(Ejecucion &p_Run, const gesodao::ObjetoMEMRef &p_Declarante,
                                  const gesodao::ObjetoMEMRef &p_Declaracion, const QString &p_strNif,
                                  const QString &p_strNombre, qint32 p_lngIndice, qint32 p_lngContador);
    bool booBloquearDeclarante(Ejecucion &p_Run, const QString &p_strNif);
    void MostrarMensajesError(gespre::clsGesPresentacion &p_Presentacion, geserr::clsListaErrores &p_Lista,
                              const QString &p_strNif, const QString &p_strNombre, qint32 p_lngIndice);
    bool booPrepararEntrada(Ejecucion &p_Run);
    void TerminarEjecucion(Ejecucion &p_Run);
    void SellarDeclaraciones(Ejecucion &p_Run);
    QString strMensaje(const char *p_strGrupo, qint32 p_lngNumero) const;

    Globales &g;
    QStringList m_colSinSellar;
    QHash<QString, PartidasObjeto> m_colPartidas;
};

// The return entry window's filing object over a ClsPresentacion in the
// window's language that p_Preparar sets up (stores, network manager,
// folders) for each command.
FabricaPresentacion fabricaPresentacion(std::function<void(ClsPresentacion &)> p_Preparar);
// The window's factory set to the program's: the reference store, the
// network manager and the program and working folders of the moment.
void InstalarPresentacionVentana();

} // namespace tolve
