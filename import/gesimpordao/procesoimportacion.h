// The work of processing a data file, record by record, without windows: a
// record's bytes are decoded (Windows-1252, or code page 850 for "ASCII"),
// folded to the host character set, identified by the host and the record
// processor, corrected and verified, assigned to the first entity of its
// record type, given a key and the values of its chain of stored parents,
// validated by the host and stored, or rejected, counted and logged. The
// wizard drives it line by line and shows its counters; the fuzz target and
// the benchmark drive it alone.
//
// Keys and chains: an entity's latest key is the key as the host left it in
// booValidar; a key it empties or makes one already stored, or a parent key
// it changes to one that names no stored datum, rejects the record. The
// values of a record are its own, then those of the stored datum its parent
// key names, then of that datum's stored parent, and so on; and the latest
// record of every entity up the chain must have been stored.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "import/gesimpordao/clsgesimportacion.h"
#include "import/gesimpordao/registrorechazos.h"
#include "platform/core/export.h"

namespace gesimpordao {

struct ContadoresEntidad
{
    qint64 lngProcesados = 0;
    qint64 lngCorrectos = 0;
    qint64 lngErroneos = 0;
    qint64 lngRechazados = 0;
};

class QV_EXPORT clsProcesoImportacion
{
public:
    static constexpr qint64 kMaximoRegistrados = 500;
    static const QString kMotivoRechazarTodo;

    // The format's record processor and the host are the manager's; the log
    // may be null (nothing logged).
    clsProcesoImportacion(clsGesImportacion &p_objGestor, const clsFtoImportacion &p_objFormato, bool p_booAscii,
                          clsRegistroRechazos *p_objRegistro);

    // An accepted record of entity k, for its grid.
    std::function<void(qsizetype p_lngEntidad, const QString &p_strRegistro, const QString &p_strFormato)> AgregarFila;

    // The definition table name handed to the host's calls.
    QString strTablaFormato;

    ListaDatos colDatos;
    QList<ContadoresEntidad> colContadores;
    // Every rejected record of the run, whatever its entity.
    qint64 lngRechazados = 0;
    qint64 lngContador = 0;
    bool booError = false;
    bool booHayErrores = false;
    bool booExiste = false;
    bool booHayDatos = false;

    // One record: its bytes without the line end; a line cut at the
    // reader's limit is rejected as not processable.
    void Procesar(const QByteArray &p_Bytes, bool p_booCortada = false);

    // The values of a stored datum and its stored parents, for the import.
    static void ObtenerDatosImportacion(const ListaDatos &p_colDatos, ValoresEntidad &p_colValores,
                                        const clsDatoImp &p_objDato);

private:
    void ProcesarEntidad(qsizetype k, const clsEntidad &p_objEntidad, const QString &p_strRegistro,
                         QString p_strFormato, QStringList &p_colMotivos, qv::Collection &p_colMensajes);
    bool booObtenerValoresEntidad(ValoresEntidad &p_colValores, const clsEntidad &p_objEntidad,
                                  const qv::CollectionRef &p_colMac);
    // Runs a host call; a failure is boxed, ends the reading after this
    // record and becomes one of the record's reasons.
    template <class F> bool booLlamar(F &&p_Llamada, QStringList &p_colMotivos);

    clsGesImportacion &m_objGestor;
    const clsFtoImportacion &m_objFormato;
    const gesficdao::clsProcesadorFicheros &m_objProcesador;
    bool m_booAscii;
    clsRegistroRechazos *m_objRegistro;
    QHash<QString, QString> m_colClaves;
    QString m_strNoTratable;
    QString m_strErrorAsociar;
};

// A reason of the record processor's verification as the log writes it: a
// text as it is, a finding as its field name, ": " and its message.
QV_EXPORT QString strMotivo(const qv::Variant &p_Motivo);

} // namespace gesimpordao
