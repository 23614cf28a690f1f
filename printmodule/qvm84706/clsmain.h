// The run of the print module: it loads its managers from the reference
// data base and the parameters file, checks the data file, reads it return
// by return (each to a pipeline of its own), ends a filing run with the
// filing file and its sheet, and writes the error file the main program
// reads back: the opening entry, every return's entries, the closing entry.
// Every run that fails, however early, says so in a "GRV" entry of that
// file whenever the file can be written, and answers False, which the
// program turns into a non-zero exit.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

#include "data/gesodao/clsgestorobjetos.h"
#include "printmodule/gesdllext/clspdf.h"
#include "printmodule/qvm84706/clsmi847.h"
#include "printmodule/qvm84706/entorno.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "services/gesmidao/clsgestorerrores.h"
#include "services/gesmidao/clsgestormensajes.h"
#include "services/gesmidao/clsgestorparametros.h"

namespace gesximg {
class clsGestor_XML;
}
namespace gesmidao {
class UnattendedBoxes;
}

namespace qvm84706 {

class clsMain
{
public:
    explicit clsMain(const Entorno &p_Entorno);
    ~clsMain();
    clsMain(const clsMain &) = delete;
    clsMain &operator=(const clsMain &) = delete;

    // The run, with the program's arguments (one: the parameters file).
    // True when it ended with its error file written and no "GRV" entry in
    // it. p_strFalloPrevio is a failure found before the run began (its
    // private folder could not be made): the run then only reports it.
    bool booRealizarDeclaraciones(const QStringList &p_Argumentos, gesprog::clsGestorProgreso &p_GestorProgreso,
                                  const QString &p_strFalloPrevio = QString());

    // The managers the run owns, in the order they are made.
    gesmidao::clsGestorParametros objGestorParametros;
    gesficdao::clsProcesadorFicheros objProcesadorFicheros;
    gesodao::clsgestorObjetos objGestorObjetos;
    gesmidao::ClsGestorErrores objGestorErrores;
    gesficdao::clsProcesadorFicheros objProcesadorPDF;
    std::unique_ptr<gesximg::clsGestor_XML> objGestorXML;
    gesmidao::clsGestorMensajes objGestorMensajes;
    // The run's print processor, started once (by the first return that
    // prints, or for the filing sheet) and used by every return and the
    // sheet; each return removes the folders of its own print files.
    std::shared_ptr<gesiimg::ClsProcesadorImpresion> objProcesadorImpresion;
    // The run's barcode encoder: KWE.INI's options are read by its first
    // return; each return's images are handed over to that return.
    gesdllext::clsPDF objPDF;
    // What each return's barcode step takes from the last one.
    EstadoCodigo objEstadoCodigo;

    // The run's error list, written at its end.
    ListaErrores colErrores;
    // The boxes of a run without a display, told which return is in process.
    gesmidao::UnattendedBoxes *objCajas = nullptr;
    // The accepted flag of the parameters dialog.
    bool booAceptado = true;

    // The reading step (public for its tests).
    bool booLeerFicheroDatos(gesprog::clsGestorProgreso &p_GestorProgreso);
    // Forgets what an earlier reading left (its count of returns, its
    // failures and entries) and empties the error file, so a run whose
    // managers are loaded reads its data file again (the fuzz target reads
    // each input so); false when the error file cannot be emptied.
    bool booNuevaLectura();
    // The most returns one run takes: its running number is 16-bit.
    static constexpr qint16 kMaximoDeclaraciones = 32767;

private:
    bool booInicializarAplicacion(const QStringList &p_Argumentos);
    bool booComprobarFicheroDatos(QString &p_strMotivo);
    bool booTratarDeclaracion(ListaRegistros &p_Lineas, colObjetosMEM &p_Valores,
                              gesprog::clsGestorProgreso &p_GestorProgreso, bool p_booColectiva);
    bool booFinalizarPresentacion(const ListaDeclaraciones &p_colDeclaraciones,
                                  gesprog::clsGestorProgreso &p_GestorProgreso);
    void PrepararPipeline(clsMI847 &p_Pipeline, gesprog::clsGestorProgreso &p_GestorProgreso);

    // A failure of the run, written before the closing entry.
    void AnotarFallo(const QString &p_strCodigo, const QString &p_strDetalle = QString());
    // The run-level failures, the closing entry and the writing of the list.
    bool booCerrarListaErrores();
    // A run that ends before its reading: the error file with the opening
    // entry, the failure and the closing entry, when it can be written.
    bool booTerminarSinLectura();
    bool booFicheroErroresPreparado();
    void AgregarApertura();
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo) const;
    QString strCarpeta(const QString &p_strNombre) const;

    const Entorno &m_Entorno;
    qint16 m_intContador = 0;
    bool m_booFallo = false;
    // A printing run goes on past a failed return, but has failed.
    bool m_booDeclaracionFallida = false;
    bool m_booParametros = false;
    bool m_booMensajes = false;
    bool m_booErrores = false;
    // The codes and details of the run's failures, in the order met.
    QList<std::pair<QString, QString>> m_colFallos;
};

} // namespace qvm84706
