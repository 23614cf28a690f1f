// The error manager. An entry is written in one write, all its records at
// once, so a run that stops (or is killed) between two entries leaves the
// earlier ones whole, and a full disk takes off what went on of the entry.
#include "services/gesmidao/clsgestorerrores.h"

#include <QByteArray>

#include "platform/core/appendfile.h"
#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "records/gesficdao/clsprocesadorficheros.h"

namespace gesmidao {

namespace {

// Title under which a failure to open the file, or a list element that is no entry, is reported.
const QString kGrabar = QStringLiteral("Grabar Error");
const QString kFormato = QStringLiteral("ERROR");

// Keys of an entry. The two methods that build entries add their values under these texts and
// booEscribirFicheroErrores reads them back by the same texts, so an entry put together by a
// client needs exactly these keys.
const QString kCorrelativo = QStringLiteral("CORRELATIVO");
const QString kCodigo = QStringLiteral("CODIGO");
const QString kTipo = QStringLiteral("TIPO");
const QString kDescripcion = QStringLiteral("DESCRIPCION");
const QString kReferencia = QStringLiteral("REFERENCIA");

} // namespace

// Constructor and destructor are defined here because the header just declares the record
// processor and the appender by name, and a unique_ptr needs the full type to destroy what it
// owns.
ClsGestorErrores::ClsGestorErrores() : objProcesadorErrores(std::make_unique<gesficdao::clsProcesadorFicheros>()) {}

ClsGestorErrores::~ClsGestorErrores()
{
    // The pointer is null until abrir has succeeded, so a manager that wrote nothing has nothing
    // to close.
    if (m_fichero)
        m_fichero->close();
}

void ClsGestorErrores::setStrFicheroErrores(const QString &p_strFichero)
{
    // Setting the same path again keeps the open file, and later entries go on after the earlier
    // ones. A new path is not opened here: the next call of abrir does that.
    if (m_fichero && p_strFichero != m_strFicheroErrores) {
        m_fichero->close();
        m_fichero.reset();
    }
    m_strFicheroErrores = p_strFichero;
}

bool ClsGestorErrores::booInicializar(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTablaFtoFicErrores)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Formato De Errores"), [&] {
        // Cleared before the load, so that a failed load leaves width 0, which
        // DescomponerDescripcion refuses, and not the width of an earlier layout.
        m_lngAncho = 0;
        booResultado = objProcesadorErrores->booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores);
        if (!booResultado)
            return;
        // A description is cut into pieces of this width: none would never
        // end, so the layout is refused before anything is written with it.
        m_lngAncho = objProcesadorErrores->lngLongitudCampo(kFormato, QString(), QStringLiteral("DESCRIPCION_ERROR"));
        if (m_lngAncho < 1) {
            // The trap takes the error thrown next and control goes on to the return below, where
            // the result would still be true from the load.
            booResultado = false;
            throw qv::VbError(qv::Failure::InvalidPropertyValue,
                              QStringLiteral("el campo DESCRIPCION_ERROR del formato ERROR de ") +
                                  p_strTablaFtoFicErrores + QStringLiteral(" debe tener al menos un carácter"));
        }
    });
    return booResultado;
}

// Without p_booVaciar an open file is simply used again, so each write can call this first at
// little cost. With it the file is closed and opened anew, empty.
bool ClsGestorErrores::abrir(bool p_booVaciar)
{
    if (m_fichero && !p_booVaciar)
        return true;
    if (m_fichero) {
        m_fichero->close();
        m_fichero.reset();
    }
    return qv::trap(kGrabar, [&] {
        if (qv::vb::Trim(m_strFicheroErrores).isEmpty())
            throw qv::VbError::pathNotFound();
        // The appender stays local until it has opened. A non-null m_fichero therefore means an
        // open file, which the early return above and the write in booEscribirFicheroErrores rely
        // on.
        auto fichero = std::make_unique<qv::appendfile::FileAppender>(qv::paths::resolve(m_strFicheroErrores));
        if (!fichero->openCreating(p_booVaciar))
            throw qv::VbError::ofFileError(fichero->error());
        m_fichero = std::move(fichero);
    });
}

// Belongs at the start of a run, before the first entry: a later call also removes what the run
// has already written.
bool ClsGestorErrores::booVaciarFicheroErrores()
{
    return abrir(true);
}

// Cuts from left to right, at a blank where one is in reach. With width 5, "uno dos tres" gives
// "uno", " dos" and " tres": no character is dropped, and the blank at a cut opens the next piece.
QStringList ClsGestorErrores::DescomponerDescripcion(const QString &p_strDescripcion) const
{
    QStringList piezas;
    qv::trap(QStringLiteral("Descomponer Descripción"), [&] {
        const qsizetype lngAncho = m_lngAncho;
        // The error leaves the list empty, which the caller takes as failure; a successful cut
        // gives at least one piece.
        if (lngAncho < 1)
            throw qv::VbError::invalidCall();
        const qsizetype lngTotal = p_strDescripcion.size();
        qsizetype lngInicio = 0;
        while (lngInicio < lngTotal) {
            const qsizetype lngResto = lngTotal - lngInicio;
            qsizetype lngPieza;
            if (lngResto <= lngAncho) {
                lngPieza = lngResto;
            } else {
                // The last blank among the first width + 1 characters, from
                // the second on: the piece ends before it and the next one
                // begins with it.
                qsizetype lngBlanco = 0;
                // More than lngAncho characters remain here, so the index stays inside the text.
                // Starting at the width itself lets a word that fills the piece exactly stay
                // whole. Stopping at 1 leaves out a blank at the very start, which would give an
                // empty piece and no advance.
                for (qsizetype j = lngAncho; j >= 1; --j) {
                    if (p_strDescripcion.at(lngInicio + j) == u' ') {
                        lngBlanco = j;
                        break;
                    }
                }
                // Without a blank the word is cut at the width. A leading blank does not count
                // towards it, as it goes when the record is trimmed: with width 5, " abcdefg"
                // gives " abcde", five letters after the blank.
                if (lngBlanco > 0)
                    lngPieza = lngBlanco;
                else
                    lngPieza = p_strDescripcion.at(lngInicio) == u' ' ? lngAncho + 1 : lngAncho;
            }
            piezas << p_strDescripcion.mid(lngInicio, lngPieza);
            lngInicio += lngPieza;
        }
        // An empty description still leaves its record: the entry's code
        // and type are what the main program reads.
        if (piezas.isEmpty())
            piezas << QString();
    });
    return piezas;
}

// Works in two stages: the records are first gathered in memory, then written together. A failure
// while they are built leaves the file untouched. The file must be open, and both callers see to
// that through abrir.
bool ClsGestorErrores::booEscribirFicheroErrores(const EntradaError &p_Errores)
{
    QByteArray bytes;
    const bool booFormada = qv::trap(QStringLiteral("Escribir Fichero Errores"), [&] {
        const qint16 intCorrelativo = qv::vb::CInt(p_Errores.item(kCorrelativo));
        QString strCodigo = qv::vb::CStr(p_Errores.item(kCodigo));
        QString strTipo = qv::vb::CStr(p_Errores.item(kTipo));
        const QString strDescripcion = qv::vb::CStr(p_Errores.item(kDescripcion));
        const QString strReferencia = qv::vb::CStr(p_Errores.item(kReferencia));
        const QStringList piezas = DescomponerDescripcion(strDescripcion);
        if (piezas.isEmpty())
            throw qv::VbError::invalidCall();
        for (const QString &strPieza : piezas) {
            qv::Collection datos;
            // The values carry no keys, so position alone ties them to the fields of the layout:
            // correlative, reference, code, type and text, with an empty text between each two. A
            // change of order here needs the same change in the layout.
            for (const qv::Variant &v :
                 {qv::Variant(intCorrelativo), qv::Variant(QString()), qv::Variant(strReferencia),
                  qv::Variant(QString()), qv::Variant(strCodigo), qv::Variant(QString()), qv::Variant(strTipo),
                  qv::Variant(QString()), qv::Variant(strPieza)})
                datos.add(v);
            const QString strRegistro = objProcesadorErrores->strCOL_FTO(kFormato, datos);
            // A record that could not be built (the processor has said
            // why) would be a line no reader can place.
            if (strRegistro.isEmpty())
                throw qv::VbError::invalidCall();
            bytes += qv::codec::toAnsi(strRegistro);
            bytes += "\r\n";
            // From the second piece on, code and type mark a continuation. A description in three
            // pieces gives one record with the real code and two with "000" and "-----", while
            // correlative and reference are repeated in each.
            strCodigo = QStringLiteral("000");
            strTipo = QStringLiteral("-----");
        }
    });
    if (!booFormada)
        return false;
    return qv::trap(QStringLiteral("Escritura De Fichero Errores"), [&] {
        if (!m_fichero->write(bytes))
            throw qv::VbError::ofFileError(m_fichero->error());
    });
}

bool ClsGestorErrores::booGrabarError(const EntradaError &p_Errores)
{
    return abrir() && booEscribirFicheroErrores(p_Errores);
}

bool ClsGestorErrores::booGrabarListaErrores(const ListaErrores &p_Errores)
{
    // The file is opened once for the list, even for an empty one, which then counts as written.
    if (!abrir())
        return false;
    for (const qv::Variant &entrada : p_Errores) {
        // Kept outside the trap because the error thrown inside does not leave it. An element that
        // holds no object ends the list with false, and the entries before it stay in the file.
        bool booObjeto = false;
        qv::trap(kGrabar, [&] {
            booObjeto = entrada.asObject() != nullptr;
            if (!booObjeto)
                throw qv::VbError::objectNotSet();
        });
        if (!booObjeto || !booEscribirFicheroErrores(*entrada.asObject()))
            return false;
    }
    return true;
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const QString &p_strDescripcion, const QString &p_strRef)
{
    EntradaError entrada;
    entrada.add(qint16(0), kCorrelativo);
    // Read at the moment of the call, so the client has to set strCodigoErroresEjecucion
    // beforehand.
    entrada.add(strCodigoErroresEjecucion, kCodigo);
    entrada.add(QStringLiteral("GRV"), kTipo);
    entrada.add(p_strDescripcion, kDescripcion);
    entrada.add(p_strRef, kReferencia);
    return booGrabarError(entrada);
}

bool ClsGestorErrores::booActualizarColeccionErrores(qint16 p_intNumeroDeclaracion, const QString &p_strCodigo,
                                                     const QString &p_strTipo, const QString &p_strDescripcion,
                                                     const QString &p_strReferencia, ListaErrores &p_colErrores)
{
    return qv::trap(QStringLiteral("Actualizar Coleccion de Errores"), [&] {
        // A new collection for each call keeps the entries of the list apart. It joins the list
        // once its five values are in, so a failure on the way leaves the list as it was.
        auto entrada = qv::newCollection();
        entrada->add(p_intNumeroDeclaracion, kCorrelativo);
        entrada->add(p_strCodigo, kCodigo);
        entrada->add(p_strTipo, kTipo);
        entrada->add(p_strDescripcion, kDescripcion);
        entrada->add(p_strReferencia, kReferencia);
        p_colErrores.add(qv::Variant(entrada));
    });
}

} // namespace gesmidao
