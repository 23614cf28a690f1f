/*
 * Reads and writes package contents: header lines laid out by a format table, then the raw bytes
 * they count, then an MD5 mark. booCargarFormato has to run first, since m_colFormato is used to
 * build and to identify the lines. booCargar checks the mark, reads the DEF record and hands the
 * open Lector to booCargarFichero_Formato1 for images and print records, or to
 * booCargarFichero_Formato2 for XML values, which become print records through definition files
 * fetched by FTP. Both leave their results in colRegsRIM and colVariables. booGenerarFichero
 * writes the image kind only.
 */
#include "printing/gesiimg/clsficimp.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "common/qlm_bas.h"
#include "common/qlm_fic.h"
#include "common/qlm_str.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/ftp/ftpsession.h"
#include "platform/store/sqltext.h"
#include "printing/gesiimg/b_dockwe.h"
#include "printing/gesiimg/clsconversorformatos.h"
#include "printing/gesiimg/clsftp.h"
#include "printing/gesiimg/clsgesdockwe.h"
#include "printing/gesiimg/registrolog.h"
#include "printing/gesiimg/tiposimpresion.h"
#include "printmodule/gesdllext/clskwemd5.h"

#include <limits>

namespace gesiimg {

using QLM_FOR_FIC::ValoresRegistro;

namespace {

// A content larger than this is no package's (positions are 32-bit).
constexpr qint64 kTamanoMaximo = std::numeric_limits<qint32>::max();
// A header line is a few hundred characters.
constexpr qsizetype kLineaMaxima = 1024 * 1024;
// Lector holds one block of this size at a time, however large the content is.
constexpr qint64 kBloque = 64 * 1024;

const QString kCargar = QStringLiteral("booCargar");
const QString kFormato1 = QStringLiteral("booCargarFichero_Formato1");
const QString kFormato2 = QStringLiteral("booCargarFichero_Formato2");
const QString kVariables = QStringLiteral("booCargarVariables");
const QString kVariable = QStringLiteral("booCargarVariable");
const QString kRegistro = QStringLiteral("booCargarRegistro");
const QString kGenerar = QStringLiteral("booGenerarFichero");
const QString kGenerarRIM = QStringLiteral("booGenerarArchivoRIM");

QString valorDe(const ValoresRegistro &p_col, const QString &p_strClave)
{
    // An absent field reads as empty. booEnteroCabecera refuses an empty text, so a missing count
    // fails the load instead of passing for 0.
    const QString *v = p_col.find(p_strClave);
    return v ? *v : QString();
}

// A count or a length of a header: digits only, within 32 bits.
bool booEnteroCabecera(const QString &p_strTexto, qint64 &p_lngValor)
{
    const QString s = qv::vb::Trim(p_strTexto);
    // The length is limited before the conversion: ten digits fit in 64 bits, so 9999999999
    // converts and is then refused against 2147483647. An empty text is no number here, not a 0.
    if (s.isEmpty() || s.size() > 10 || !QLM_STR::booTodoDigitos(s))
        return false;
    // Set before the range is checked, so the value may be used only when true is returned.
    p_lngValor = s.toLongLong();
    return p_lngValor <= std::numeric_limits<qint32>::max();
}

// The variable a "VR:" line or value names, to keep PASSWORD out of logs.
bool booEsPassword(const QString &p_strVariable)
{
    const qsizetype i = p_strVariable.indexOf(u'=');
    return i > 0 ? qv::trimmedUpper(p_strVariable.left(i)) == u"PASSWORD"
                 : p_strVariable.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive);
}

} // namespace

// The content read a line at a time (up to CR, and the LF after it) from a
// regular file, knowing the position of the next byte.
class clsFicIMP::Lector
{
public:
    bool booAbrir(const QString &p_strFichero) { return m_Fichero.open(p_strFichero, kTamanoMaximo); }
    bool booAbierto() const { return m_Fichero.isOpen(); }
    void Cerrar() { m_Fichero.close(); }
    int intError() const { return m_Fichero.error(); }
    qint64 lngTamano() const { return m_Fichero.size(); }
    // From 1.
    qint64 lngPosicion() const { return m_lngInicioBuffer + m_lngEnBuffer + 1; }
    // Reads the next block when the present one is used up. A closed file or a failed read counts
    // as the end here.
    bool booFin() { return !llenar(); }
    // False at the end, on a read failure or for a line that never ends.
    bool booLeerLinea(QString &p_strLinea)
    {
        // Gathers the raw bytes over as many blocks as the line spans; they are converted to text
        // once, when the line is complete.
        QByteArray linea;
        while (llenar()) {
            const char *inicio = m_Buffer.constData() + m_lngEnBuffer;
            const qsizetype n = m_Buffer.size() - m_lngEnBuffer;
            const char *cr = static_cast<const char *>(memchr(inicio, '\r', size_t(n)));
            // The rest of the block belongs to a line that goes on in the next one. The limit is
            // tested here, so a content without any CR is given up soon after 1 MiB instead of
            // being gathered whole; it is thrown, not returned as false.
            if (!cr) {
                linea.append(inicio, n);
                m_lngEnBuffer += n;
                if (linea.size() > kLineaMaxima)
                    throw qv::VbError::outOfMemory();
                continue;
            }
            linea.append(inicio, cr - inicio);
            m_lngEnBuffer += (cr - inicio) + 1;
            // The LF may be the first byte of the next block, so llenar runs before it is looked
            // at. Skipping it leaves the reader on the first byte after the line, which
            // lngPosicion needs to find the data after the header.
            if (llenar() && m_Buffer[m_lngEnBuffer] == '\n')
                ++m_lngEnBuffer;
            p_strLinea = qv::codec::fromAnsi(linea);
            return true;
        }
        // llenar gives false both at the end and on a failed read. The error is thrown here, so
        // that a broken read does not pass for a short last line.
        if (m_Fichero.error() != 0)
            throw qv::VbError::ofFileError(m_Fichero.error());
        // A last line without a CR is still returned; only an end with nothing gathered gives
        // false.
        if (linea.isEmpty())
            return false;
        p_strLinea = qv::codec::fromAnsi(linea);
        return true;
    }

private:
    // Makes sure that an unread byte stands at m_lngEnBuffer. After false, m_Fichero.error() tells
    // a failed read from the end.
    bool llenar()
    {
        if (m_lngEnBuffer < m_Buffer.size())
            return true;
        if (!m_Fichero.isOpen())
            return false;
        // Has to come before the resize, while m_Buffer.size() is still the length of the block
        // just used up.
        m_lngInicioBuffer += m_Buffer.size();
        m_Buffer.resize(kBloque);
        const qint64 n = m_Fichero.read(m_Buffer.data(), kBloque);
        // Cut to the bytes really read, because both the end-of-block test and the position count
        // rely on size(). A negative result leaves the buffer empty.
        m_Buffer.resize(n > 0 ? n : 0);
        m_lngEnBuffer = 0;
        return n > 0;
    }

    qv::regularfile::Reader m_Fichero;
    QByteArray m_Buffer;
    qsizetype m_lngEnBuffer = 0;
    // Bytes of the content that come before m_Buffer. With one full block behind (65536) and 10
    // bytes used of the next, lngPosicion gives 65547.
    qint64 m_lngInicioBuffer = 0;
};

clsFicIMP::~clsFicIMP()
{
    // An exception must not leave a destructor. The extracted images are deleted with this object,
    // so a client that draws from those files has to keep it alive.
    qv::trapSilently([&] {
        m_colFormato.reset();
        colRegsRIM.reset();
        objFTP.reset();
        BorrarMetafiles();
    });
}

void clsFicIMP::BorrarMetafiles()
{
    if (!colArchivosWMF)
        return;
    // The list itself is emptied, not just released, so any other holder of colArchivosWMF sees
    // its entries go as well.
    while (!colArchivosWMF->isEmpty()) {
        const QString *strArchivo = colArchivosWMF->item(1).find(QStringLiteral("ARCHIVO"));
        // An entry has ARCHIVO only once its image has been extracted to a file. Images left in
        // the content have no file of their own to delete.
        if (strArchivo)
            QLM_FOR_FIC::BorrarTemporalPropio(*strArchivo);
        colArchivosWMF->remove(1);
    }
    colArchivosWMF.reset();
}

namespace {

// The design read last, while its data base stays open: a design is
// reference data, read once for the loads and saves of a run, and never
// changed once read.
struct FormatoLeido
{
    // Weak, so that remembering the design does not keep the data base open. After its last owner
    // lets go, lock() gives null and the remembered design is no longer used.
    std::weak_ptr<qv::store::Database> dtb;
    QString strTabla;
    QLM_FOR_FIC::FormatoRef formato;
};

FormatoLeido &formatoLeido()
{
    // One design for each thread, so reading or replacing it needs no lock.
    thread_local FormatoLeido f;
    return f;
}

} // namespace

// Builds m_colFormato from the rows of the table. The query sorts by REGISTRO and then ORDEN, so
// the fields of a record come together and a change of REGISTRO starts the next one.
bool clsFicIMP::booCargarFormato(const qv::store::DatabaseRef &p_Dtb, LogKWE &p_colInforme, const QString &p_strTabla)
{
    const QString kTitulo = QStringLiteral("booCargarFormato");
    FormatoLeido &leido = formatoLeido();
    // p_Dtb is tested first because an expired weak pointer also locks to null and would equal a
    // null p_Dtb. On a match the design is shared with the other loaders of the thread, not
    // copied.
    if (p_Dtb && leido.formato && leido.strTabla == p_strTabla && leido.dtb.lock() == p_Dtb) {
        m_colFormato = leido.formato;
        return true;
    }
    bool booFallo = false;
    if (auto fallo = qv::attempt([&] {
            m_colFormato = QLM_FOR_FIC::colNuevoFormato(QStringLiteral("KWE"));
            auto colFilas =
                QLM_BAS::colConsultaDAO(p_Dtb,
                                        QStringLiteral("SELECT * FROM ") + qv::store::sql::name(p_strTabla) +
                                            QStringLiteral(" ORDER BY REGISTRO, ORDEN"),
                                        0, QString());
            if (!colFilas || !m_colFormato) {
                booFallo = true;
                return;
            }
            QLM_FOR_FIC::RegistroRef registro;
            QString strAnterior;
            bool booPrimera = true;
            while (!colFilas->isEmpty() && !booFallo) {
                // Copied before the row is removed, since a reference into the list would not
                // outlive it.
                const RegistroBAS fila = colFilas->item(1);
                colFilas->remove(1);
                const QString strRegistro = fila.item(QStringLiteral("REGISTRO"));
                // booPrimera makes the first row open a record even when its REGISTRO is empty,
                // which would equal the initial strAnterior and leave registro null.
                if (booPrimera || strRegistro != strAnterior) {
                    booPrimera = false;
                    strAnterior = strRegistro;
                    registro = QLM_FOR_FIC::colNuevoRegistro(strRegistro);
                    if (!registro || !QLM_FOR_FIC::booAgregarRegistro(m_colFormato, registro)) {
                        booFallo = true;
                        break;
                    }
                }
                // A field that cannot be added has shown its box and is left
                // out.
                QLM_FOR_FIC::colNuevoCampo(fila.item(QStringLiteral("CAMPO")), fila.item(QStringLiteral("TIPO")),
                                           lngNumeroColumna(fila.item(QStringLiteral("LONGITUD"))),
                                           fila.item(QStringLiteral("VAL_DEFECTO")),
                                           qv::trimmedUpper(fila.item(QStringLiteral("DEFINE_REG"))) == u"S", registro);
            }
            // Runs after the loop, once all the records and fields are in the design.
            if (!booFallo)
                QLM_FOR_FIC::ObtenerValoresCalculados(m_colFormato);
        })) {
        AgregarLogError(fallo->description(), kTitulo, p_colInforme, false);
        return false;
    }
    // Only a completed design is remembered. After a failure m_colFormato may hold part of one, so
    // the caller must not go on when false is returned.
    if (!booFallo && p_Dtb)
        leido = {p_Dtb, p_strTabla, m_colFormato};
    return !booFallo;
}

// Writes in the order the loader reads: DEF, CF1, a CAW for each image, a VR: for each variable,
// the image bytes in CAW order, the RIM bytes and the mark. p_lngNumRIM has to be the number of
// non-blank lines in p_strRIM, because booCargarFichero_Formato1 compares it with what it finds.
bool clsFicIMP::booGenerarFichero(const QString &p_strRIM, qint32 p_lngNumRIM, const ListaArchivos *p_colWMF,
                                  const ListaVariablesInternet *p_colVariablesInternet, QString &p_strFichero,
                                  LogKWE &p_colInforme)
{
    bool booFallo = false;
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kGenerar, p_colInforme, false);
        booFallo = true;
    };
    if (auto fallo = qv::attempt([&] {
            AgregarLogInfo(QStringLiteral("Generación de fichero"), kGenerar, p_colInforme);
            const QString strRIM = qv::paths::resolve(qv::vb::Trim(p_strRIM));
            if (!QLM_FIC::booExisteFichero(p_strRIM)) {
                error(QStringLiteral("No se encuentra el archivo RIM '") + p_strRIM + QStringLiteral("'."));
                return;
            }
            // Taken once: this size goes into LONG_RIM, and the copy further down is held to it.
            const qint64 lngTamanoRIM = QFileInfo(strRIM).size();
            AgregarLogInfo(QStringLiteral("Tamaño fichero RIM: ") + QString::number(lngTamanoRIM), kGenerar,
                           p_colInforme);
            if (p_strFichero.isEmpty()) {
                p_strFichero = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KWE"));
                AgregarLogInfo(QStringLiteral("Fichero resultado temporal: ") + p_strFichero, kGenerar, p_colInforme);
            } else {
                // A name given by the caller may already exist, as the temporary KW3 file of
                // booGuardar may, so the old file goes before the new content is built.
                QLM_FIC::BorrarFichero(p_strFichero);
            }
            // No list counts as no variables; the header still needs the 0.
            const qint32 lngVariables = p_colVariablesInternet ? qint32(p_colVariablesInternet->count()) : 0;
            // The whole content is written beside its name and put in place
            // at once; the mark is appended to it afterwards.
            qv::safewrite::FileWriter fichero(qv::paths::resolve(p_strFichero),
                                              qv::safewrite::FileWriter::Mode::NoFollow);
            if (!fichero.open())
                throw qv::VbError::ofFileError(fichero.error());
            // Writes one header record. A value that does not fit is logged and gives false, while
            // a record absent from the design or a failed write is thrown. The callers return on
            // false, so the content is not committed.
            const auto grabar = [&](const QString &p_strRegistro, const ValoresRegistro &p_colValores, bool p_booLog) {
                const QLM_FOR_FIC::RegistroRef r = QLM_FOR_FIC::colRegistroFormato(m_colFormato, p_strRegistro);
                if (!r)
                    throw qv::VbError(qv::Failure::ItemNotFound);
                // A value cut or carrying a line end would be another content.
                for (const QLM_FOR_FIC::CampoRef &c : r->REG_CPOS) {
                    const QString *v = p_colValores.find(c->CPO_NOM);
                    // Fields that define the record type, and fields for which the caller gave no
                    // value, are not checked.
                    if (!c->CPO_DEFINE_TIPO && v && !QLM_FOR_FIC::booValorCabeEnCampo(*c, *v)) {
                        error(QStringLiteral("El valor del campo '") + c->CPO_NOM + QStringLiteral("' del registro '") +
                              r->REG_NOM + QStringLiteral("' no cabe en él o contiene saltos de línea."));
                        return false;
                    }
                }
                const QString strLinea = QLM_FOR_FIC::strGenerarRegistro(r, p_colValores);
                // The whole line goes into the log, so p_booLog has to be false for a record that
                // carries the password.
                if (p_booLog)
                    AgregarLogInfo(QStringLiteral("Grabar: '") + strLinea + QStringLiteral("'."), kGenerar,
                                   p_colInforme);
                if (!fichero.write(qv::codec::toAnsi(strLinea) + "\r\n"))
                    throw qv::VbError::ofFileError(fichero.error());
                return true;
            };
            ValoresRegistro def;
            def.add(QStringLiteral("IMP"), QStringLiteral("TIPO"));
            def.add(QStringLiteral("WMF+RIM"), QStringLiteral("SUBTIPO"));
            if (!grabar(QStringLiteral("DEF"), def, true))
                return;
            ValoresRegistro cf1;
            // The loader uses these counts to know how many CAW and VR: lines follow and where the
            // data begin and end, so they have to be settled before the first line after them is
            // written.
            cf1.add(QString::number(p_colWMF ? p_colWMF->count() : 0), QStringLiteral("NUM_WMF"));
            cf1.add(QString::number(lngTamanoRIM), QStringLiteral("LONG_RIM"));
            cf1.add(QString::number(p_lngNumRIM), QStringLiteral("NUM_RIM"));
            cf1.add(QString::number(lngVariables), QStringLiteral("NUM_VARS"));
            if (!grabar(QStringLiteral("CF1"), cf1, true))
                return;
            // Image sizes in list order, as announced in the CAW records. The copy uses these
            // figures and does not ask the files again.
            QList<qint64> colTamanos;
            if (p_colWMF) {
                for (const ElementoArchivo &w : *p_colWMF) {
                    const QString strWMF = qv::paths::resolve(w.item(QStringLiteral("FICHERO")));
                    // Checked while the header is being written, so a missing image stops the run
                    // before any data are copied.
                    if (!qv::regularfile::isRegular(strWMF))
                        throw qv::VbError::fileNotFound();
                    colTamanos << QFileInfo(strWMF).size();
                    ValoresRegistro caw;
                    caw.add(w.item(QStringLiteral("CODIGO")), QStringLiteral("COD_WMF"));
                    caw.add(QString::number(colTamanos.last()), QStringLiteral("LON_WMF"));
                    if (!grabar(QStringLiteral("CAW"), caw, true))
                        return;
                }
            }
            if (lngVariables > 0) {
                for (const VariableInternet &v : *p_colVariablesInternet) {
                    ValoresRegistro vr;
                    // The loader splits at the first '=', so a value may contain that sign but a
                    // name may not.
                    const QString strNombre = qv::vb::Trim(v.item(QStringLiteral("NOMBRE")));
                    vr.add(strNombre + u'=' + qv::vb::Trim(v.item(QStringLiteral("VALOR"))),
                           QStringLiteral("VARIABLE"));
                    if (!grabar(QStringLiteral("VR:"), vr, qv::trimmedUpper(strNombre) != u"PASSWORD"))
                        return;
                }
            }
            // Exactly the lengths the header gives, or the content lies.
            const auto agregar = [&](const QString &p_strOrigen, qint64 p_lngTamano) {
                QFile origen;
                if (!qv::regularfile::open(origen, p_strOrigen, kTamanoMaximo))
                    return false;
                // Bounds the copy to the announced length, should the file have grown since it was
                // measured.
                qv::regularfile::Bounded limitado(origen, p_lngTamano);
                QByteArray bloque(5000, Qt::Uninitialized);
                qint64 lngCopiado = 0;
                qint64 n = 0;
                // Copies in blocks of up to 5000 bytes, so the file is not held whole in memory:
                // 12000 bytes take at least three reads.
                while ((n = limitado.read(bloque.data(), bloque.size())) > 0) {
                    if (!fichero.write(std::span<const char>(bloque.constData(), size_t(n))))
                        return false;
                    lngCopiado += n;
                }
                // A negative n is a failed read, and a smaller count means a file that has shrunk
                // since it was measured. Either would shift the data behind it away from the
                // positions the header implies.
                return n == 0 && lngCopiado == p_lngTamano;
            };
            if (p_colWMF) {
                qsizetype i = 0;
                for (const ElementoArchivo &w : *p_colWMF) {
                    const QString strWMF = w.item(QStringLiteral("FICHERO"));
                    AgregarLogInfo(QStringLiteral("Agregamos fichero WMF: '") + strWMF + QStringLiteral("'."), kGenerar,
                                   p_colInforme);
                    // colTamanos was filled by a loop over this same list, so i++ pairs each image
                    // with its own size.
                    if (!agregar(qv::paths::resolve(strWMF), colTamanos[i++])) {
                        error(QStringLiteral("Error al agregar fichero."));
                        return;
                    }
                }
            }
            AgregarLogInfo(QStringLiteral("Agregamos fichero RIM: '") + p_strRIM + QStringLiteral("'."), kGenerar,
                           p_colInforme);
            if (!agregar(strRIM, lngTamanoRIM)) {
                error(QStringLiteral("Error al agregar fichero."));
                return;
            }
            // The mark is computed on the file under its final name, so the content has to be put
            // in place first. An early return above leaves without committing.
            if (!fichero.commit())
                throw qv::VbError::ofFileError(fichero.error());
            AgregarLogInfo(QStringLiteral("Agregamos HASH."), kGenerar, p_colInforme);
            gesdllext::clsKweMD5 objMarca;
            objMarca.setBooUtilizarTemporal(false);
            // The content is already in place at this point. A failed mark gives false but does
            // not remove the file here, so the caller has to heed the result.
            if (!objMarca.booCodificarFichero(p_strFichero))
                error(QStringLiteral("Error al agregar el HASH."));
        })) {
        AgregarLogError(fallo->description(), kGenerar, p_colInforme, true);
        return false;
    }
    if (!booFallo)
        AgregarLogInfo(QStringLiteral("Fichero generado correctamente."), kGenerar, p_colInforme);
    return !booFallo;
}

// Reads one line and demands the type the caller names, because the header has a fixed order.
// p_colValores is null unless true is returned, so it may be followed only then.
bool clsFicIMP::booCargarRegistro(Lector &p_Fichero, const QString &p_strRegistro,
                                  std::shared_ptr<ValoresRegistro> &p_colValores, LogKWE &p_colInforme)
{
    p_colValores.reset();
    AgregarLogInfo(QStringLiteral("Tipo de registro esperado: '") + p_strRegistro + QStringLiteral("'."), kRegistro,
                   p_colInforme);
    QString strLinea;
    if (p_Fichero.booFin() || !p_Fichero.booLeerLinea(strLinea)) {
        AgregarLogError(QStringLiteral("Fin de fichero no esperado"), kRegistro, p_colInforme, false);
        return false;
    }
    // The line of the password's variable is left out, as the writer does.
    const bool booVariable = p_strRegistro == u"VR:";
    const auto anotarLinea = [&](bool p_booPassword) {
        if (!p_booPassword)
            AgregarLogInfo(QStringLiteral("Registro='") + strLinea + QStringLiteral("'."), kRegistro, p_colInforme);
    };
    // Other records are logged at once. A VR: line waits until it has been taken apart, when its
    // variable can be looked at.
    if (!booVariable)
        anotarLinea(false);
    QString strIdentificado;
    // The type is worked out from the line and compared afterwards, so the log tells a line that
    // fits no record from a known record in the wrong place.
    if (!QLM_FOR_FIC::booIdentificarRegistro(m_colFormato, strLinea, strIdentificado)) {
        if (booVariable)
            anotarLinea(booEsPassword(strLinea));
        AgregarLogError(QStringLiteral("No se pudo identificar el registro."), kRegistro, p_colInforme, false);
        return false;
    }
    if (strIdentificado != p_strRegistro) {
        if (booVariable)
            anotarLinea(booEsPassword(strLinea));
        AgregarLogError(QStringLiteral("El tipo de registro: '") + strIdentificado +
                            QStringLiteral("' no es el esperado."),
                        kRegistro, p_colInforme, false);
        return false;
    }
    auto colValores =
        QLM_FOR_FIC::colValoresRegistro(strLinea, QLM_FOR_FIC::colRegistroFormato(m_colFormato, p_strRegistro));
    if (booVariable)
        anotarLinea(colValores ? booEsPassword(valorDe(*colValores, QStringLiteral("VARIABLE")))
                               : booEsPassword(strLinea));
    if (!colValores) {
        AgregarLogError(QStringLiteral("No se pudo recuperar los valores del registro."), kRegistro, p_colInforme,
                        false);
        return false;
    }
    p_colValores = std::move(colValores);
    return true;
}

// Loads a content of either kind, dropping what an earlier load left in this object. The DEF
// record alone decides which loader runs; the file's name plays no part.
bool clsFicIMP::booCargar(const QString &p_strFichero, clsGesDocKWE &p_objGesDoc, bool &p_booGuardar,
                          LogKWE &p_colInforme)
{
    p_booGuardar = false;
    bool booFallo = false;
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kCargar, p_colInforme, false);
        booFallo = true;
    };
    // Declared outside the attempt, so that Cerrar below runs after an exception or an early
    // return as well.
    Lector fichero;
    if (auto fallo = qv::attempt([&] {
            colRegsRIM.reset();
            // Has to run while the old list is still there, since the list holds the names of the
            // files to delete.
            BorrarMetafiles();
            colVariables.reset();
            objFTP.reset();
            AgregarLogInfo(QStringLiteral("Carga del fichero ") + p_strFichero, kCargar, p_colInforme);
            colRegsRIM = std::make_shared<ListaNombres>();
            if (!QLM_FIC::booExisteFichero(p_strFichero)) {
                error(QStringLiteral("No se encuentra '") + p_strFichero + QStringLiteral("'."));
                throw qv::VbError::fileNotFound();
            }
            gesdllext::clsKweMD5 objMarca;
            // The outcome is kept until the type is known: a WMF+RIM content requires a correct
            // mark, while an XML:RP content may come without one.
            const bool booMarcaCorrecta = objMarca.booDeCodificarFichero(p_strFichero);
            if (booMarcaCorrecta)
                AgregarLogInfo(QStringLiteral("MD5 comprobado correctamente."), kCargar, p_colInforme);
            else
                AgregarLogError(QStringLiteral("Error MD5: ") + objMarca.strError(), kCargar, p_colInforme, false);
            if (!fichero.booAbrir(qv::paths::resolve(qv::vb::Trim(p_strFichero))))
                throw qv::VbError::ofFileError(fichero.intError());
            AgregarLogInfo(QStringLiteral("Fichero abierto"), kCargar, p_colInforme);
            std::shared_ptr<ValoresRegistro> def;
            if (!booCargarRegistro(fichero, QStringLiteral("DEF"), def, p_colInforme)) {
                booFallo = true;
                return;
            }
            const QString strTipo = valorDe(*def, QStringLiteral("TIPO"));
            // SUBTIPO is compared trimmed and upper-cased, but TIPO as it was read, so its case
            // counts.
            const QString strSubtipo = qv::trimmedUpper(valorDe(*def, QStringLiteral("SUBTIPO")));
            AgregarLogInfo(QStringLiteral("Tipo de fichero: ") + strTipo, kCargar, p_colInforme);
            AgregarLogInfo(QStringLiteral("Subtipo de fichero: ") + strSubtipo, kCargar, p_colInforme);
            if (strTipo == u"IMP" && strSubtipo == u"WMF+RIM") {
                // Created for this kind only, and needed by booCargarFichero_Formato1, which adds
                // to the list without testing it. For XML contents it stays null.
                colArchivosWMF = std::make_shared<ListaArchivos>();
                if (!booMarcaCorrecta)
                    error(QStringLiteral("Error de comprobación MD5: ") + objMarca.strError());
                else if (!booCargarFichero_Formato1(p_strFichero, fichero, p_colInforme))
                    error(QStringLiteral("Error al cargar Fichero Formato1"));
            } else if (strTipo == u"XML" && strSubtipo == u"XML:RP") {
                // Set before the load runs, so it is also true when that load fails; the return
                // value has to be looked at first.
                p_booGuardar = true;
                if (!booCargarFichero_Formato2(p_strFichero, fichero, p_objGesDoc, p_colInforme))
                    error(QStringLiteral("Error al cargar Fichero Formato2"));
            } else {
                error(QStringLiteral("Tipo de fichero no tratable."));
            }
        })) {
        AgregarLogError(fallo->description(), kCargar, p_colInforme, false);
        booFallo = true;
    }
    fichero.Cerrar();
    if (!booFallo)
        AgregarLogInfo(QStringLiteral("Carga realizada"), kCargar, p_colInforme);
    return !booFallo;
}

// Reads the rest of the header, checks its lengths against the size of the file, and only then
// cuts the content up. Positions are not stored in the file: each one is the previous position
// plus the previous length.
bool clsFicIMP::booCargarFichero_Formato1(const QString &p_strFichero, Lector &p_Fichero, LogKWE &p_colInforme)
{
    bool booFallo = false;
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kFormato1, p_colInforme, false);
        booFallo = true;
    };
    if (auto fallo = qv::attempt([&] {
            std::shared_ptr<ValoresRegistro> cf1;
            if (!booCargarRegistro(p_Fichero, QStringLiteral("CF1"), cf1, p_colInforme)) {
                booFallo = true;
                return;
            }
            qint64 lngLongRIM = 0, lngNumWMF = 0, lngNumRIM = 0, lngNumVars = 0;
            // All four have to be whole numbers before any is used, since they set loop counts and
            // byte positions.
            if (!booEnteroCabecera(valorDe(*cf1, QStringLiteral("LONG_RIM")), lngLongRIM) ||
                !booEnteroCabecera(valorDe(*cf1, QStringLiteral("NUM_WMF")), lngNumWMF) ||
                !booEnteroCabecera(valorDe(*cf1, QStringLiteral("NUM_RIM")), lngNumRIM) ||
                !booEnteroCabecera(valorDe(*cf1, QStringLiteral("NUM_VARS")), lngNumVars)) {
                error(
                    QStringLiteral("Cabecera no válida: una cuenta o una longitud no es un número entero de 0 o más."));
                return;
            }
            AgregarLogInfo(QStringLiteral("Contenido del fichero:"), kFormato1, p_colInforme);
            AgregarLogInfo(QStringLiteral("- Longitud RIM = ") + QString::number(lngLongRIM), kFormato1, p_colInforme);
            AgregarLogInfo(QStringLiteral("- Número   WMF   = ") + QString::number(lngNumWMF), kFormato1, p_colInforme);
            AgregarLogInfo(QStringLiteral("- Número   RIM   = ") + QString::number(lngNumRIM), kFormato1, p_colInforme);
            AgregarLogInfo(QStringLiteral("- Número   VAR   = ") + QString::number(lngNumVars), kFormato1,
                           p_colInforme);
            qint64 lngTotalWMF = 0;
            for (qint64 i = 1; i <= lngNumWMF; ++i) {
                AgregarLogInfo(QStringLiteral("Carga de la cabecera ") + QString::number(i), kFormato1, p_colInforme);
                std::shared_ptr<ValoresRegistro> caw;
                if (!booCargarRegistro(p_Fichero, QStringLiteral("CAW"), caw, p_colInforme)) {
                    booFallo = true;
                    return;
                }
                qint64 lngLongitud = 0;
                if (!booEnteroCabecera(valorDe(*caw, QStringLiteral("LON_WMF")), lngLongitud)) {
                    error(QStringLiteral(
                        "Cabecera no válida: una cuenta o una longitud no es un número entero de 0 o más."));
                    return;
                }
                // Summed in 64 bits: two lengths near the limit of 2147483647 would already
                // overflow 32.
                lngTotalWMF += lngLongitud;
                // A code already there fails (457), as a repeated metafile.
                colArchivosWMF->add(*caw, valorDe(*caw, QStringLiteral("COD_WMF")));
            }
            // The variables are the last header lines. They have to be read to the end, or the
            // position taken next would not be that of the data.
            if (!booCargarVariables(p_Fichero, qint32(lngNumVars), p_colInforme)) {
                error(QStringLiteral("Error añ cargar la variables"));
                return;
            }
            // Counted from 1. The reader stands just after the last header line, so this is the
            // first byte of the first image, or of the RIM when there are no images.
            qint64 lngPosicion = p_Fichero.lngPosicion();
            AgregarLogInfo(QStringLiteral("Posición Inicial metafiles = ") + QString::number(lngPosicion), kFormato1,
                           p_colInforme);
            // The data the header counts, and the mark, are all that follows.
            const qint64 lngResto = p_Fichero.lngTamano() - (lngPosicion - 1);
            // The size had to be asked for while the file was open. From here on the content is
            // read by name through booExtraerCadenadeFichero.
            p_Fichero.Cerrar();
            // With images of 100 and 200 bytes and a RIM of 50, lngResto has to be 350 plus
            // kLongitudMarca. The casts to qint32 further down rest on this check together with
            // the size limit given to Lector.
            if (lngTotalWMF + lngLongRIM + gesdllext::clsKweMD5::kLongitudMarca != lngResto) {
                error(QStringLiteral("Cabecera no válida: las longitudes no corresponden al contenido del fichero."));
                return;
            }
            for (ElementoArchivo &w : *colArchivosWMF) {
                // Converted without a new check, because booEnteroCabecera accepted the same text
                // when the CAW record was read.
                const qint64 lngLongitud = valorDe(w, QStringLiteral("LON_WMF")).trimmed().toLongLong();
                AgregarLogInfo(QStringLiteral("Extracción del metafile."), kFormato1, p_colInforme);
                AgregarLogInfo(QStringLiteral(" - Tamaño: ") + QString::number(lngLongitud), kFormato1, p_colInforme);
                AgregarLogInfo(QStringLiteral(" - Código: ") + qv::trimmedUpper(valorDe(w, QStringLiteral("COD_WMF"))),
                               kFormato1, p_colInforme);
                // The image stays where it is and the entry only notes its file and its position,
                // counted from 1. The content file then has to exist for as long as the entries
                // are used.
                if (booMetafilesEnContenido) {
                    w.add(QString::number(lngPosicion), QStringLiteral("POS_WMF"));
                    w.add(p_strFichero, QStringLiteral("FIC_CONTENIDO"));
                    lngPosicion += lngLongitud;
                    continue;
                }
                QString strArchivo;
                // The last argument chooses the result: with true strArchivo receives the name of
                // a file holding the bytes, with false, as for the RIM below, the variable
                // receives the text itself.
                if (!QLM_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, qint32(lngPosicion), qint32(lngLongitud),
                                                            strArchivo, true)) {
                    // The file is not in the list yet, so BorrarMetafiles would not find it; it
                    // has to be deleted here.
                    QLM_FIC::BorrarFichero(strArchivo);
                    error(QStringLiteral("Error al extraer el metafile."));
                    return;
                }
                // From here the file belongs to the list, and BorrarMetafiles deletes it.
                w.add(strArchivo, QStringLiteral("ARCHIVO"));
                AgregarLogInfo(QStringLiteral("Metafile extraido: ") + strArchivo, kFormato1, p_colInforme);
                lngPosicion += lngLongitud;
                AgregarLogInfo(QStringLiteral("Posición del siguiente metafile ") + QString::number(lngPosicion),
                               kFormato1, p_colInforme);
            }
            // The records are read from their place in the content, with no
            // file of their own.
            QString strTextoRIM;
            // lngPosicion has moved past the last image by now, and the RIM follows it directly.
            if (!QLM_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, qint32(lngPosicion), qint32(lngLongRIM),
                                                        strTextoRIM, false)) {
                error(QStringLiteral("Error al extraer los registros RIM."));
                return;
            }
            AgregarLogInfo(QStringLiteral("Carga de los registros RIM del fichero '") + p_strFichero +
                               QStringLiteral("'."),
                           kFormato1, p_colInforme);
            // Its lines as lstLineas cuts them (at CR LF, CR or LF), blank
            // ones left out.
            colRegsRIM->reserve(std::min<qint64>(lngNumRIM, strTextoRIM.size() / 2 + 1));
            const QChar *texto = strTextoRIM.constData();
            const qsizetype lngTexto = strTextoRIM.size();
            // fin stops at the line end or at the end of the text, and i then skips two characters
            // for CR LF and one otherwise, so each pass advances. For "A", CR, LF, "B" the lines
            // start at 0 and 3, and i ends at 5, past the length of 4.
            for (qsizetype i = 0; i < lngTexto;) {
                qsizetype fin = i;
                while (fin < lngTexto && texto[fin] != u'\r' && texto[fin] != u'\n')
                    ++fin;
                // A view, so that only the lines that are kept get copied.
                const QStringView linea(texto + i, fin - i);
                if (!qv::withoutBlanks(linea).isEmpty())
                    colRegsRIM->add(linea.toString());
                i = fin < lngTexto && texto[fin] == u'\r' && fin + 1 < lngTexto && texto[fin + 1] == u'\n' ? fin + 2
                                                                                                           : fin + 1;
            }
            // Blank lines were not added, so NUM_RIM is compared with the non-blank ones. The
            // lines read stay in colRegsRIM even when the count fails the load.
            if (colRegsRIM->count() != lngNumRIM)
                error(QStringLiteral("El número de registros RIM cargados ") + QString::number(colRegsRIM->count()) +
                      QStringLiteral(" no es el esperado."));
        })) {
        AgregarLogError(fallo->description(), kFormato1, p_colInforme, true);
        booFallo = true;
    }
    if (!booFallo)
        AgregarLogInfo(QStringLiteral("Carga correcta."), kFormato1, p_colInforme);
    return !booFallo;
}

// The content brings field values instead of print records. They are cut out into a temporary
// file, the FTP access is settled from the variables or from the program, and booGenerarArchivoRIM
// turns the values into the lines of colRegsRIM.
bool clsFicIMP::booCargarFichero_Formato2(const QString &p_strFichero, Lector &p_Fichero, clsGesDocKWE &p_objGesDoc,
                                          LogKWE &p_colInforme)
{
    bool booFallo = false;
    const auto error = [&](const QString &p_strTexto) {
        AgregarLogError(p_strTexto, kFormato2, p_colInforme, false);
        booFallo = true;
    };
    // Both names live outside the attempt, so that the temporary files are deleted below after
    // success, early return and exception alike.
    QString strXRP;
    QString strRIM;
    if (auto fallo = qv::attempt([&] {
            std::shared_ptr<ValoresRegistro> cf2;
            if (!booCargarRegistro(p_Fichero, QStringLiteral("CF2"), cf2, p_colInforme)) {
                booFallo = true;
                return;
            }
            qint64 lngLonXML = 0, lngNumVars = 0;
            if (!booEnteroCabecera(valorDe(*cf2, QStringLiteral("LON_XML")), lngLonXML) ||
                !booEnteroCabecera(valorDe(*cf2, QStringLiteral("NUM_VARS")), lngNumVars)) {
                error(
                    QStringLiteral("Cabecera no válida: una cuenta o una longitud no es un número entero de 0 o más."));
                return;
            }
            AgregarLogInfo(QStringLiteral("Contenido del fichero:"), kFormato2, p_colInforme);
            AgregarLogInfo(QStringLiteral("- Longitud XML     = ") + QString::number(lngLonXML), kFormato2,
                           p_colInforme);
            AgregarLogInfo(QStringLiteral("- Número Variables = ") + QString::number(lngNumVars), kFormato2,
                           p_colInforme);
            // Has to come before the strValorVariable calls below, which read colVariables.
            if (!booCargarVariables(p_Fichero, qint32(lngNumVars), p_colInforme)) {
                booFallo = true;
                return;
            }
            const qint64 lngPosicion = p_Fichero.lngPosicion();
            AgregarLogInfo(QStringLiteral("Posición campos XML: ") + QString::number(lngPosicion), kFormato2,
                           p_colInforme);
            const qint64 lngResto = p_Fichero.lngTamano() - (lngPosicion - 1);
            p_Fichero.Cerrar();
            // The XML section, and a mark or nothing after it.
            if (lngLonXML != lngResto && lngLonXML + gesdllext::clsKweMD5::kLongitudMarca != lngResto) {
                error(QStringLiteral("Cabecera no válida: las longitudes no corresponden al contenido del fichero."));
                return;
            }
            // The converter takes a file, so the XML section is extracted to one, whose name comes
            // back in strXRP.
            if (!QLM_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, qint32(lngPosicion), qint32(lngLonXML), strXRP,
                                                        true)) {
                error(QStringLiteral("Error al extraer los campos XML."));
                return;
            }
            // A URL among the variables means that the content names its own server. Without one,
            // objFTP is the same object that p_objGesDoc holds, so a change made through it would
            // reach the whole program.
            const QString strURL = strValorVariable(QStringLiteral("URL"));
            if (strURL.isEmpty()) {
                AgregarLogInfo(QStringLiteral("Se utilizan los datos FTP del programa."), kFormato2, p_colInforme);
                objFTP = p_objGesDoc.objFTP;
            } else {
                AgregarLogInfo(QStringLiteral("El fichero trae datos FTP."), kFormato2, p_colInforme);
                const QString strUsuario = strValorVariable(QStringLiteral("USUARIO"));
                const QString strPassword = strValorVariable(QStringLiteral("PASSWORD"));
                // A server name only, and nothing that could end a command.
                if (!qv::ftp::isHostAndPort(strURL) || !qv::ftp::isPlainText(strUsuario) ||
                    !qv::ftp::isPlainText(strPassword)) {
                    // The message repeats none of the values, since the password is one of them.
                    error(QStringLiteral("Los datos FTP del fichero no son válidos."));
                    return;
                }
                // A new object, so that the data from the content do not overwrite the program's
                // own FTP settings.
                objFTP = std::make_shared<clsFTP>();
                objFTP->strURL = strURL;
                objFTP->strUsuario = strUsuario;
                objFTP->strPassword = strPassword;
            }
            // colRegsRIM is passed along, so the converter puts the records there and not into a
            // file.
            if (!booGenerarArchivoRIM(
                    strXRP, objFTP, strValorVariable(QStringLiteral("CODIGO")),
                    strValorVariable(QStringLiteral("VERSION")), strValorVariable(QStringLiteral("MODELO")),
                    strValorVariable(QStringLiteral("IDIOMA")), strValorVariable(QStringLiteral("ONLINE")),
                    p_objGesDoc.strBiblioteca, strRIM, colRegsRIM, p_objGesDoc, p_colInforme)) {
                error(QStringLiteral("Error al generar registros RIM"));
                return;
            }
            AgregarLogInfo(QStringLiteral("Se han generado ") + QString::number(colRegsRIM->count()) +
                               QStringLiteral(" registros RIM."),
                           kFormato2, p_colInforme);
        })) {
        AgregarLogError(fallo->description(), kFormato2, p_colInforme, true);
        booFallo = true;
    }
    if (!strRIM.isEmpty())
        QLM_FIC::BorrarFichero(strRIM);
    if (!strXRP.isEmpty())
        QLM_FIC::BorrarFichero(strXRP);
    if (!booFallo)
        AgregarLogInfo(QStringLiteral("Carga correcta."), kFormato2, p_colInforme);
    return !booFallo;
}

// Starts a new list, reads exactly p_lngNumero records and then adds the defaults, which are there
// even when a record failed. A failed record ends the loop.
bool clsFicIMP::booCargarVariables(Lector &p_Fichero, qint32 p_lngNumero, LogKWE &p_colInforme)
{
    bool booFallo = false;
    colVariables = std::make_shared<ListaVariablesInternet>();
    for (qint32 i = 1; i <= p_lngNumero && !booFallo; ++i) {
        AgregarLogInfo(QStringLiteral("Carga de la variable ") + QString::number(i) + u'.', kVariables, p_colInforme);
        std::shared_ptr<ValoresRegistro> vr;
        // The || keeps the order: vr is followed only when the record was read.
        booFallo = !booCargarRegistro(p_Fichero, QStringLiteral("VR:"), vr, p_colInforme) ||
                   !booCargarVariable(valorDe(*vr, QStringLiteral("VARIABLE")), p_colInforme, false);
    }
    // The defaults go in after the file's own variables. A name already there makes the add fail,
    // and the permissive mode passes over that, so a content with ONLINE=N keeps N and one without
    // ONLINE gets S.
    booCargarVariable(QStringLiteral("VERSION=V0100"), p_colInforme, true);
    booCargarVariable(QStringLiteral("ONLINE=S"), p_colInforme, true);
    return !booFallo;
}

bool clsFicIMP::booCargarVariable(const QString &p_strVariable, LogKWE &p_colInforme, bool p_booPermisivo)
{
    const qsizetype i = p_strVariable.indexOf(u'=');
    // A text without '=', or with nothing before it, is passed over and does not fail the load.
    // "A=B=C" gives the name A and the value "B=C".
    if (i <= 0)
        return true;
    if (auto fallo = qv::attempt([&] {
            const QString strNombre = qv::trimmedUpper(p_strVariable.left(i));
            QString strValor = qv::vb::Trim(p_strVariable.mid(i + 1));
            // An empty VERSION is replaced here, because the default added later would find the
            // name taken and change nothing.
            if (strNombre == u"VERSION" && strValor.isEmpty())
                strValor = QStringLiteral("V0100");
            VariableInternet v;
            v.add(strNombre, QStringLiteral("NOMBRE"));
            v.add(strValor, QStringLiteral("VALOR"));
            // Keyed by the upper-cased name, which is how strValorVariable looks it up.
            colVariables->add(std::move(v), strNombre);
            AgregarLogInfo(QStringLiteral("- Nombre: ") + strNombre, kVariable, p_colInforme);
            if (strNombre != u"PASSWORD")
                AgregarLogInfo(QStringLiteral("- Valor: ") + strValor, kVariable, p_colInforme);
        })) {
        // In permissive mode, used for the defaults, a repeated name is expected and counts as
        // success. For a variable of the file it is logged and fails the load.
        if (p_booPermisivo)
            return true;
        AgregarLogError(fallo->description(), kVariable, p_colInforme, true);
        return false;
    }
    return true;
}

QString clsFicIMP::strValorVariable(const QString &p_strNombre) const
{
    const QString strNombre = qv::trimmedUpper(p_strNombre);
    const QString strValor = qv::vb::Trim(strValorDe(colVariables.get(), strNombre));
    // Covers a lookup made when the list holds no VERSION, besides the default that
    // booCargarVariables adds.
    if (strNombre == u"VERSION" && strValor.isEmpty())
        return QStringLiteral("V0100");
    return strValor;
}

// Brings the definition files for a code and version into the library folder, then lets
// clsConversorFormatos turn the field values into print records. Nothing is converted unless the
// whole retrieval succeeded.
bool clsFicIMP::booGenerarArchivoRIM(const QString &p_strFic_FXRP, const std::shared_ptr<clsFTP> &p_objFTP,
                                     const QString &p_strCodigo, const QString &p_strVersion,
                                     const QString &p_strModelo, const QString &p_strIdioma, const QString &p_strOnline,
                                     const QString &p_strBiblioteca, QString &p_strArchivoRIM,
                                     const std::shared_ptr<ListaNombres> &p_colRegsRIM, clsGesDocKWE &p_objGesDoc,
                                     LogKWE &p_colInforme)
{
    bool booFallo = false;
    if (auto fallo = qv::attempt([&] {
            // Any value other than S, after trimming and upper-casing, means not online, and the
            // converter then does the first page only.
            const bool booOnline = qv::trimmedUpper(p_strOnline) == u"S";
            const QString strCodigo = qv::vb::Trim(p_strCodigo);
            const QString strVersion = qv::vb::Trim(p_strVersion);
            // Stays false on each path that cannot fetch. Those branches log their own reason, and
            // the common error is added once below.
            bool booRecuperado = false;
            // Code and version are one folder each, on the server and here.
            if (!booNombreSeguroBiblioteca(strCodigo) || !booNombreSeguroBiblioteca(strVersion)) {
                AgregarLogError(QStringLiteral("Nombre no válido: '") + strCodigo + u'\\' + strVersion +
                                    QStringLiteral("'."),
                                kGenerarRIM, p_colInforme, false);
            } else if (!p_objFTP) {
                AgregarLogError(QStringLiteral("El objeto FTP no está creado."), kGenerarRIM, p_colInforme, false);
            } else {
                const QString strSubCarpeta = strCodigo + u'\\' + strVersion;
                const QString strCarpeta =
                    B_DOCKWE::strCarpetaVersionBiblioteca(p_strBiblioteca, strCodigo, strVersion);
                // The object may be the program's shared one, so a new transfer is started before
                // this document's files are added.
                p_objFTP->NuevaTransferencia();
                for (const char *f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
                    p_objFTP->AgregarArchivo(QString::fromLatin1(f), strSubCarpeta, strCarpeta, false);
                // The library's archive is asked for along with the four text files; it goes to
                // the folder of the code, one level above that of the version.
                p_objFTP->AgregarArchivo(B_DOCKWE::strNombreComprimidoBiblioteca(strCodigo, strVersion),
                                         B_DOCKWE::strSubCarpetaFTPBiblioteca(strCodigo),
                                         B_DOCKWE::strCarpetaCodigoBiblioteca(p_strBiblioteca, strCodigo), true);
                // Stays in scope over both the transfer and the handling of the archive, so the
                // two run under the same hold on the code's folder.
                const B_DOCKWE::BloqueoCarpetaCodigo bloqueo(p_strBiblioteca, strCodigo);
                bool booRealizado = false;
                // Each step runs only if the one before it succeeded: no transfer without the
                // lock, and no work on the archive without the transfer, which sets booRealizado.
                booRecuperado = bloqueo.booTomado() &&
                                p_objFTP->booRecuperarArchivos(false, booRealizado, strCodigo, p_colInforme) &&
                                B_DOCKWE::booGestionarComprimidoBiblioteca(booRealizado, p_strBiblioteca, strCodigo,
                                                                           strVersion, p_colInforme, &p_objGesDoc);
            }
            if (!booRecuperado) {
                AgregarLogError(QStringLiteral("No se pudo recuperar los archivos de definición."), kGenerarRIM,
                                p_colInforme, false);
                booFallo = true;
                return;
            }
            // Builds the path of a definition file in the same version folder the transfer was
            // told to fill, so both have to use the trimmed code and version.
            const auto ruta = [&](const char *p_Nombre) {
                return QLM_FIC::strComponerRuta(
                    B_DOCKWE::strCarpetaVersionBiblioteca(p_strBiblioteca, strCodigo, strVersion),
                    QString::fromLatin1(p_Nombre));
            };
            clsConversorFormatos objConversor;
            // Filled by the converter but not looked at here: a value that is not found leaves its
            // field out and does not fail the load.
            bool booFaltaDato = false;
            booFallo = !objConversor.booXRP_to_RIM(
                p_strFic_FXRP, ruta("DOCS.TXT"), ruta("PAGS.TXT"), ruta("CPOS.TXT"), ruta("FXML.TXT"), p_strArchivoRIM,
                strCodigo, strVersion, p_strModelo, p_strIdioma, booOnline, p_colRegsRIM, p_colInforme, booFaltaDato);
        })) {
        AgregarLogError(fallo->description(), kGenerarRIM, p_colInforme, true);
        return false;
    }
    return !booFallo;
}

} // namespace gesiimg
