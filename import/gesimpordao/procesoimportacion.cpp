/*
 * Takes one line at a time through decoding, identification, correction, verification and storing.
 * Procesar settles the format and hands an identified record to ProcesarEntidad, which gives it a
 * key, collects its parents' values, lets the host validate it and adds it to colDatos. Both
 * append their reasons to one list, and Procesar counts and logs the record once if that list is
 * not empty. m_colClaves keeps the latest key of each entity and ties a child to the parent read
 * before it, so records must come in file order.
 */
#include "import/gesimpordao/procesoimportacion.h"

#include "common/qlm_host.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"

namespace gesimpordao {

namespace {

const QString kTitulo = QStringLiteral("Procesar Fichero");

QString strTexto(const qv::Variant &p_Valor)
{
    return p_Valor.isObject() ? QString() : p_Valor.toString();
}

} // namespace

const QString clsProcesoImportacion::kMotivoRechazarTodo =
    QStringLiteral("No se tratan más registros debido un error graves en el fichero.");

QString strMotivo(const qv::Variant &p_Motivo)
{
    if (!p_Motivo.isObject())
        return p_Motivo.toString();
    const qv::Collection &hallazgo = p_Motivo.asCollection();
    const qv::Variant *campo = hallazgo.find(QStringLiteral("CAMPO"));
    const qv::Variant *mensaje = hallazgo.find(QStringLiteral("MENSAJE"));
    return (campo ? strTexto(*campo) : QString()) + QStringLiteral(": ") + (mensaje ? strTexto(*mensaje) : QString());
}

clsProcesoImportacion::clsProcesoImportacion(clsGesImportacion &p_objGestor, const clsFtoImportacion &p_objFormato,
                                             bool p_booAscii, clsRegistroRechazos *p_objRegistro)
    : strTablaFormato(p_objFormato.strFichero), m_objGestor(p_objGestor), m_objFormato(p_objFormato),
      m_objProcesador(*p_objFormato.objGesFicheros), m_booAscii(p_booAscii), m_objRegistro(p_objRegistro)
{
    // One entry per entity, at the same index as in colEntidades; ProcesarEntidad relies on that
    // when it uses k for both.
    colContadores.resize(p_objGestor.colEntidades.count());
    // An empty latest key means that no record of the entity has been read yet; a child that finds
    // it for its parent is rejected.
    for (const auto &entidad : p_objGestor.colEntidades)
        m_colClaves.insert(entidad->strNombre, QString());
    const auto mensaje = [&](const char *codigo) {
        return p_objGestor.objGestorMensajes ? p_objGestor.objGestorMensajes->strMensaje(QString::fromLatin1(codigo))
                                             : QString();
    };
    m_strNoTratable = mensaje("M_FORMATO_NO_TRATABLE");
    m_strErrorAsociar = mensaje("M_ERROR_ASOCIAR");
}

template <class F> bool clsProcesoImportacion::booLlamar(F &&p_Llamada, QStringList &p_colMotivos)
{
    if (auto fallo = qv::attempt(std::forward<F>(p_Llamada))) {
        qv::MsgBox(fallo->description(), qv::vbInformation, kTitulo);
        booError = true;
        p_colMotivos << fallo->description();
        return false;
    }
    return true;
}

void clsProcesoImportacion::Procesar(const QByteArray &p_Bytes, bool p_booCortada)
{
    // "ASCII" files are read in the OEM code page straight from their bytes.
    QString strRegistro = m_booAscii ? qv::codec::fromOem(p_Bytes) : qv::codec::fromAnsi(p_Bytes);
    // Folded in place, so verification, grid and log all get the folded text: a line "xyz" is
    // logged as "XYZ".
    QLM_HOST::booConvertir_Cadena_HOST_Estricta(strRegistro);
    QStringList colMotivos;
    qv::Collection colMensajes;
    bool booIdentificado = false;
    bool booEncontrada = false;
    QString strFormato;
    clsAppImportacion *objHost = m_objGestor.objAppImportacion.get();
    if (p_booCortada) {
        // Longer than any record: nothing of it is processed.
    } else if (!objHost) {
        // A missing host is thrown inside booLlamar so that it is boxed, sets booError and becomes
        // a reason like a failure of the host itself.
        booLlamar([] { throw qv::VbError::objectNotSet(); }, colMotivos);
    } else if (objHost->booRechazarTodo) {
        colMotivos << kMotivoRechazarTodo;
    } else {
        booLlamar(
            [&] {
                // The host may name the format. When it answers false, whatever it wrote into
                // strFormato is dropped, so that the record processor chooses below.
                if (!objHost->booIdentificarRegistrosEspeciales(strRegistro, strFormato, false, strTablaFormato))
                    strFormato.clear();
            },
            colMotivos);
        if (strFormato.isEmpty())
            strFormato = m_objProcesador.strFormato(strRegistro);
        if (!strFormato.isEmpty()) {
            // The record corrected, then verified. A record the verification
            // finds nothing in has nothing to correct: it is verified once.
            qv::Collection colHallazgos;
            booIdentificado = m_objProcesador.booVerificarRegistro_Extendida(strRegistro, colHallazgos, strFormato);
            if (!booIdentificado || !colHallazgos.isEmpty()) {
                const QString strCorregido =
                    m_objProcesador.strCorregirErroresFormato(strRegistro, strFormato, colMensajes);
                // An empty or unchanged correction keeps the first result. Otherwise the findings
                // belong to the old text and are cleared before the corrected one is verified.
                if (!strCorregido.isEmpty() && strCorregido != strRegistro) {
                    strRegistro = strCorregido;
                    colHallazgos.clear();
                    booIdentificado =
                        m_objProcesador.booVerificarRegistro_Extendida(strRegistro, colHallazgos, strFormato);
                }
            }
            for (const qv::Variant &hallazgo : colHallazgos)
                colMotivos << strMotivo(hallazgo);
        }
    }
    if (booIdentificado) {
        const QString strTipo = qv::trimmedUpper(strFormato);
        const ListaEntidades &colEntidades = m_objGestor.colEntidades;
        for (qsizetype k = 0; k < colEntidades.count(); ++k) {
            const clsEntidad &entidad = *colEntidades.data()[k];
            if (entidad.strTipoRegistro == strTipo) {
                booEncontrada = true;
                ProcesarEntidad(k, entidad, strRegistro, strFormato, colMotivos, colMensajes);
                // The first entity of the record type takes the record; a later one of the same
                // type gets nothing.
                break;
            }
        }
    }
    // Also added for a cut line, a missing host and a host that rejects everything, after the
    // reason they already have.
    if (!booEncontrada)
        colMotivos << m_strNoTratable;
    if (!colMotivos.isEmpty()) {
        ++lngRechazados;
        // The counter runs on past the limit: with 600 rejected records, numbers 1 to 500 are
        // logged and lngRechazados ends at 600.
        if (m_objRegistro && lngRechazados <= kMaximoRegistrados)
            m_objRegistro->Escribir(lngRechazados, strRegistro, colMotivos);
    }
}

void clsProcesoImportacion::ProcesarEntidad(qsizetype k, const clsEntidad &p_objEntidad, const QString &p_strRegistro,
                                            QString p_strFormato, QStringList &p_colMotivos,
                                            qv::Collection &p_colMensajes)
{
    ContadoresEntidad &contadores = colContadores[k];
    ++contadores.lngProcesados;
    ++lngContador;
    QString strClave = QStringLiteral("K_") + QString::number(lngContador);
    QString strClavePadre = p_objEntidad.booSinPadre() ? QString() : m_colClaves.value(p_objEntidad.strPadre);
    // Set before the record is accepted on purpose: if it is rejected, this key names nothing in
    // colDatos, and the children that follow are rejected too instead of joining an earlier
    // parent.
    m_colClaves[p_objEntidad.strNombre] = strClave;
    auto colMac = qv::newCollection();
    m_objProcesador.booFTO_MAC(p_strRegistro, *colMac, p_strFormato);
    ValoresEntidad colValores;
    bool booValores = false;
    qv::trap(QString(), [&] { booValores = booObtenerValoresEntidad(colValores, p_objEntidad, colMac); });
    if (!booValores) {
        ++contadores.lngRechazados;
        p_colMotivos << m_strErrorAsociar;
        return;
    }
    // The host gets strClavePadre by reference; this copy tells afterwards whether it changed it.
    const QString strPadreDado = strClavePadre;
    bool booRechazado = false;
    bool booYaExiste = false;
    bool booCorrecto = false;
    if (!booLlamar(
            [&] {
                booCorrecto =
                    m_objGestor.objAppImportacion->booValidar(colValores, p_objEntidad.strNombre, m_objGestor, strClave,
                                                              strClavePadre, booRechazado, booYaExiste, p_colMensajes);
            },
            p_colMotivos)) {
        ++contadores.lngRechazados;
        return;
    }
    if (booRechazado) {
        ++contadores.lngRechazados;
        p_colMotivos << p_objEntidad.strMensajeRechazo;
        return;
    }
    // The keys as the host left them must still make one chain of stored data.
    QString strFalta;
    // An unchanged parent key needs no lookup: it is empty for an entity without parent, or
    // booObtenerValoresEntidad has just found it in colDatos.
    if (strClave.isEmpty())
        strFalta = QStringLiteral("La clave del registro ha quedado vacía.");
    else if (colDatos.contains(strClave))
        strFalta = QStringLiteral("La clave '%1' ya es la de otro registro.").arg(strClave);
    else if (strClavePadre != strPadreDado && (strClavePadre.isEmpty() || !colDatos.contains(strClavePadre)))
        strFalta = QStringLiteral("La clave del padre '%1' no es la de ningún registro guardado.").arg(strClavePadre);
    if (!strFalta.isEmpty()) {
        ++contadores.lngRechazados;
        p_colMotivos << strFalta;
        return;
    }
    if (booYaExiste)
        booExiste = true;
    auto objDato = std::make_shared<clsDatoImp>();
    objDato->colMac = colMac;
    objDato->strClave = strClave;
    objDato->strClavePadre = strClavePadre;
    objDato->strEntidad = p_objEntidad.strNombre;
    colDatos.add(std::move(objDato), strClave);
    // Replaces the key set before the validation, since the host may have renamed it. If K_1
    // became PADRE_K_1, the children must look for PADRE_K_1.
    m_colClaves[p_objEntidad.strNombre] = strClave;
    if (AgregarFila)
        AgregarFila(k, p_strRegistro, p_strFormato);
    // A false answer without booRechazado does not reject: the datum is stored already and only
    // counts as erroneous.
    if (booCorrecto) {
        ++contadores.lngCorrectos;
    } else {
        ++contadores.lngErroneos;
        booHayErrores = true;
    }
    booHayDatos = true;
    // The list also carries the messages of the format correction, so a record counted as correct
    // can still set booHayErrores.
    if (!p_colMensajes.isEmpty())
        booHayErrores = true;
}

bool clsProcesoImportacion::booObtenerValoresEntidad(ValoresEntidad &p_colValores, const clsEntidad &p_objEntidad,
                                                     const qv::CollectionRef &p_colMac)
{
    p_colValores.add(p_colMac, p_objEntidad.strNombre);
    if (p_objEntidad.booSinPadre())
        return true;
    QString strClave = m_colClaves.value(p_objEntidad.strPadre);
    while (!strClave.isEmpty()) {
        const std::shared_ptr<clsDatoImp> *objDato = colDatos.find(strClave);
        if (!objDato)
            return false;
        p_colValores.add((*objDato)->colMac, (*objDato)->strEntidad);
        const clsEntidad &entidad = *m_objGestor.colEntidades.item((*objDato)->strEntidad);
        if (entidad.booSinPadre())
            return true;
        // The values follow the stored parent keys, but the latest record of the next entity up
        // must be stored too. For A1, B1, A2, C1 the chain of C1 is B1 and A1; had A2 been
        // rejected, C1 would fail here although A1 is stored.
        const QString strUltima = m_colClaves.value(entidad.strPadre);
        if (strUltima.isEmpty() || !colDatos.contains(strUltima))
            return false;
        strClave = (*objDato)->strClavePadre;
    }
    // Reached when there is no parent key to follow, as for a B read before any A.
    return false;
}

void clsProcesoImportacion::ObtenerDatosImportacion(const ListaDatos &p_colDatos, ValoresEntidad &p_colValores,
                                                    const clsDatoImp &p_objDato)
{
    qv::trap(QStringLiteral("Obtener Datos Importación"), [&] {
        p_colValores.add(p_objDato.colMac, p_objDato.strEntidad);
        QString strPadre = p_objDato.strClavePadre;
        // For data stored by ProcesarEntidad this walk must end: a parent key has to name a datum
        // stored before its child, so no chain can come back to itself.
        while (!strPadre.isEmpty()) {
            const clsDatoImp &padre = *p_colDatos.item(strPadre);
            p_colValores.add(padre.colMac, padre.strEntidad);
            strPadre = padre.strClavePadre;
        }
    });
}

} // namespace gesimpordao
