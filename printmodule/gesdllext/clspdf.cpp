// A run keeps the list of every file it made; unless it ends with every
// image written, that list is deleted on the way out, whichever way out it
// takes (a run-time failure included), so nothing of a failed run is left.
#include "printmodule/gesdllext/clspdf.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "common/qlm_fic.h"
#include "common/qlm_fini.h"
#include "platform/barcode/pdf417.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "printmodule/gesdllext/clscompresorpkware.h"
#include "printmodule/gesdllext/clsfictemporal.h"
#include "printmodule/gesdllext/clspdf_testhooks.h"
#include "printmodule/gesdllext/kwelog.h"

namespace gesdllext {

namespace pruebas {
void (*g_antesDePaso)(const char *paso) = nullptr;
void (*g_datosCodificados)(const QByteArray &comprimidos) = nullptr;
} // namespace pruebas

namespace {

void paso(const char *nombre)
{
    if (pruebas::g_antesDePaso)
        pruebas::g_antesDePaso(nombre);
}

QString bytes(qint64 lngTamano)
{
    return qv::vb::Format(qv::Variant(double(lngTamano)), QStringLiteral("###,###,###,##0")) +
           QStringLiteral(" bytes.");
}

// The most a data file of the barcode may hold: far beyond what the most
// symbols a run allows can carry, even compressed.
constexpr qint64 kMaximoOrigen = qint64(64) << 20;

// The files a run made; deleted when it ends unless it hands them over.
class Hechos
{
public:
    ~Hechos()
    {
        for (const QString &f : m_ficheros)
            if (!f.isEmpty())
                QFile::remove(f);
    }
    void anotar(const QString &f) { m_ficheros.append(f); }
    void entregar() { m_ficheros.clear(); }

private:
    QList<QString> m_ficheros;
};

} // namespace

// The settings the encoder was given, in zint's terms (platform/barcode).
struct clsPDF::Codificador
{
    qv::barcode::Pdf417Settings ajustes;
};

clsPDF::clsPDF()
{
    qv::trapSilently([&] {
        m_colTiposRC.add(QStringLiteral("A0"), QStringLiteral("A0"));
        m_colTiposRC.add(QStringLiteral("A1"), QStringLiteral("A1"));
    });
}

clsPDF::~clsPDF()
{
    qv::trapSilently([&] {
        if (m_booGenerado)
            Borrar();
        for (const QString &f : std::as_const(m_colNombresImagenes))
            QFile::remove(f);
    });
}

void clsPDF::LimpiarBloques()
{
    m_colBloques.clear();
    m_intContador = 0;
    m_booGenerado = false;
}

void clsPDF::BorrarImagenes()
{
    for (QString &f : m_colBloques) {
        if (!f.isEmpty())
            QFile::remove(f);
        f.clear();
    }
}

void clsPDF::Borrar()
{
    qv::trapSilently([&] {
        if (m_booBorrarBMPsCreados)
            BorrarImagenes();
        LimpiarBloques();
    });
}

qv::Variant clsPDF::strNF_Bloque(qint16 p_intInd) const
{
    if (p_intInd < 1 || p_intInd > m_colBloques.size())
        return {};
    return m_colBloques[p_intInd - 1];
}

void clsPDF::setStrNF_Origen(const QString &p_strValor)
{
    qv::trap(QStringLiteral("NF_ORIGEN"), [&] {
        m_strNF_Origen = qv::vb::Trim(p_strValor);
        if (m_strNF_Origen.isEmpty())
            return;
        Borrar();
        m_booOrigenEnMemoria = false;
        m_bytOrigen.clear();
        m_booIniciado = true;
    });
}

void clsPDF::setBytOrigen(const QByteArray &p_bytDatos)
{
    Borrar();
    m_strNF_Origen.clear();
    m_bytOrigen = p_bytDatos;
    m_booOrigenEnMemoria = true;
    m_booIniciado = true;
}

void clsPDF::EscribirLog(const QString &p_strTexto) const
{
    if (m_booDepuracion)
        EscribirLineaLog(p_strTexto);
}

bool clsPDF::booGenerar(bool &p_booGenerarRC)
{
    // Images a generated run kept for Borrar go now, as they would there.
    if (m_booBorrarBMPsCreados)
        BorrarImagenes();
    LimpiarBloques();
    LeerOpciones();
    p_booGenerarRC = true;
    if (!m_booIniciado)
        return false;
    bool booResultado = false;
    if (auto fallo = qv::attempt([&] { booResultado = booEjecutar(); })) {
        // The run's own files went with it; so do the images it reserved.
        BorrarImagenes();
        m_colBloques.clear();
        qv::MsgBox(fallo->description(), qv::vbInformation, QStringLiteral("Generar PDF"));
        m_intError = kErrorEjecucion;
        m_booGenerado = false;
        return false;
    }
    return booResultado;
}

void clsPDF::LeerOpciones()
{
    // One instance is one caller's encoder (a run of the print module keeps
    // one for all its returns): its options are read once.
    if (m_booOpcionesLeidas)
        return;
    const QString strINI = QLM_FIC::strFicheroKweINI();
    auto opcion = [&](const char *clave, const char *defecto) {
        return qv::trimmedUpper(
            QLM_FINI::INI_LeerString(strINI, QStringLiteral("PDF"), QLatin1String(clave), QLatin1String(defecto)));
    };
    m_booDepuracion = opcion("Debug", "N") == u"S";
    // "GenerarRC" is of no effect: the record is always made.
    m_booCopiaRC = opcion("CopiaRC", "N") == u"S";
    m_strTipoRC = opcion("TipoRC", "A1") == u"A0" ? QStringLiteral("A0") : QStringLiteral("A1");
    m_booOpcionesLeidas = true;
}

bool clsPDF::booEjecutar()
{
    const QString &strTipo = m_strTipoRC;
    Hechos hechos;

    if (m_booDepuracion) {
        const QDateTime ahora = QDateTime::currentDateTime();
        EscribirLog(QStringLiteral("Proceso de codificación iniciado a las ") +
                    ahora.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" del día ") +
                    ahora.toString(QStringLiteral("dd/MM/yyyy")) + u'.');
    }
    EscribirLog(QString());
    EscribirLog(QStringLiteral("  Generación de registro de control (RC): Sí."));
    EscribirLog(QStringLiteral("  Tipo de RC: ") + strTipo);

    paso("registro");
    // The source is read once; the record, the data with it and its
    // compressed form are made from those bytes in memory.
    const std::optional<QByteArray> origen =
        m_booOrigenEnMemoria ? std::optional<QByteArray>(m_bytOrigen)
                             : qv::regularfile::read(qv::paths::resolve(m_strNF_Origen), kMaximoOrigen);
    const QString strRegistro =
        origen ? strRegistroControlDe(strTipo, *origen) : strRegistroControl(strTipo, m_strNF_Origen);
    if (strRegistro.isEmpty() || !origen) {
        EscribirLog(QStringLiteral("  Generación del RC: Error"));
        EscribirLog(QString());
        m_intError = kErrorRegistroControl;
        return false;
    }
    EscribirLog(QStringLiteral("  Generación del RC: Ok"));
    QByteArray datos = *origen;
    const QByteArray conRC = bytAgregarRC(*origen, strRegistro);
    if (!conRC.isEmpty()) {
        EscribirLog(QStringLiteral("  RC agregado correctamente."));
        const qint64 lngOriginal = origen->size(), lngNuevo = conRC.size();
        // The sizes are formatted only for a log that is written.
        if (m_booDepuracion) {
            EscribirLog(QStringLiteral("    Tamaño del fichero original:   ") + bytes(lngOriginal));
            EscribirLog(QStringLiteral("    Tamaño del fichero nuevo:      ") + bytes(lngNuevo));
            EscribirLog(QStringLiteral("    Diferencia:                    ") + bytes(lngNuevo - lngOriginal));
        }
        datos = conRC;
    } else {
        EscribirLog(QStringLiteral("  Error: No se pudo agregar el RC al principio del fichero origen."));
    }

    paso("compresion");
    const QByteArray comprimido = clsCompresorPkware::bytPKWCompress(datos);
    if (!comprimido.isEmpty()) {
        EscribirLog(QStringLiteral("  Fichero comprimido correctamente."));
        if (m_booDepuracion)
            EscribirLog(QStringLiteral("    Tamaño del fichero comprimido: ") + bytes(comprimido.size()));
        Codificador codificador;
        if (ConfigurarCodificador(codificador)) {
            EscribirLog(QStringLiteral("  Funcion SetupEncoder: Ok"));
            paso("codificacion");
            if (pruebas::g_datosCodificados)
                pruebas::g_datosCodificados(comprimido);
            if (booCodificar(codificador, comprimido)) {
                EscribirLog(QStringLiteral("  Funcion Codificación: Ok"));
                m_booGenerado = true;
            } else {
                EscribirLog(QStringLiteral("  Funcion Codificación: Error"));
            }
        } else {
            EscribirLog(QStringLiteral("  Funcion SetupEncoder: Error"));
        }
    } else {
        EscribirLog(QStringLiteral("  Error: No se pudo comprimir correctamente el fichero."));
    }
    m_intContador = 0;
    if (m_booGenerado) {
        hechos.entregar();
    } else {
        // Images and the files reserved for them go with the failed run.
        for (const QString &f : m_colBloques)
            hechos.anotar(f);
        m_colBloques.clear();
    }
    EscribirLog(QString());
    return m_booGenerado;
}

bool clsPDF::ConfigurarCodificador(Codificador &p_codificador)
{
    // Dimension type 0: the columns are fixed and the rows follow the data;
    // intFormato is the number of data columns, above the format's 30 taken
    // as 30.
    if (m_intFormato < 1) {
        m_intError = kErrorFilasColumnas;
        return false;
    }
    p_codificador.ajustes.columns = std::min<int>(m_intFormato, 30);
    p_codificador.ajustes.eccPercent = 10;
    return p_codificador.ajustes.valid();
}

bool clsPDF::booCodificar(const Codificador &p_codificador, const QByteArray &p_bytDatos)
{
    if (!m_booIniciado)
        return false;
    const auto secuencia =
        qv::barcode::Pdf417Sequence::plan(std::span<const char>(p_bytDatos.constData(), std::size_t(p_bytDatos.size())),
                                          p_codificador.ajustes, m_intNum_Maximo_Bloques);
    switch (secuencia.error()) {
    case qv::barcode::Pdf417Sequence::Error::None: break;
    case qv::barcode::Pdf417Sequence::Error::TooLarge: m_intError = kErrorBloques; return false;
    default: m_intError = kErrorFilasColumnas; return false;
    }
    for (int n = 1; n <= secuencia.count(); ++n) {
        m_colBloques.append(QString());
        paso("imagen");
        const QByteArray bmp = secuencia.bmp(n);
        // Written by the descriptor that made its temporary name, its
        // owner's alone.
        if (!bmp.isEmpty())
            m_colBloques.last() = strEscribirImagen(n, bmp);
        if (m_colBloques.last().isEmpty()) {
            m_intError = kErrorImagen;
            return false;
        }
    }
    return true;
}

QString clsPDF::strEscribirImagen(int p_intBloque, const QByteArray &p_bytImagen)
{
    if (m_booReutilizarImagenes && p_intBloque <= m_colNombresImagenes.size()) {
        const QString strNombre = m_colNombresImagenes[p_intBloque - 1];
        // Never through a link; in a folder others can write to, the name
        // is replaced instead. The writer stays open for the next run.
        auto &escritor = m_colEscritoresImagenes[std::size_t(p_intBloque - 1)];
        if (!escritor) {
            escritor = std::make_unique<qv::safewrite::FileWriter>(strNombre, qv::safewrite::FileWriter::Mode::Scratch);
            escritor->setNewFileMode(0600);
            escritor->setKeepOpen(true);
        }
        if (escritor->open()) {
            if (escritor->write(p_bytImagen) && escritor->commit())
                return strNombre;
            escritor.reset();
            QFile::remove(strNombre);
            return {};
        }
        escritor.reset();
    }
    const QString strNuevo = clsFicTemporal().strCrearCon(p_bytImagen);
    if (m_booReutilizarImagenes && !strNuevo.isEmpty()) {
        if (p_intBloque <= m_colNombresImagenes.size()) {
            m_colNombresImagenes[p_intBloque - 1] = strNuevo;
        } else {
            m_colNombresImagenes.append(strNuevo);
            m_colEscritoresImagenes.emplace_back();
        }
    }
    return strNuevo;
}

} // namespace gesdllext
