/*
 * Writes and reads print files made of text lines: a DOC line for the document, and for each page
 * a PAG line followed by the CAM lines of its values. FicheroImpresion gathers lines in a buffer
 * and puts the file in place in cerrar. LectorFicheroImpresion reads blocks and knows the byte
 * position of each line. The index stores that position as SEEK, and colCargarPagina_PorIndice
 * jumps to it to load a single page without reading those before it. The order of the lines is
 * what ties values to their page.
 */
#include "printing/gesiimg/ficheroimpresion.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "platform/core/appendfile.h"
#include "platform/core/codec.h"
#include "platform/core/msgbox.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "printing/gesiimg/carpetastemporales.h"

namespace gesiimg {

namespace {

// The buffer size at which escribirLinea passes its lines on to the writer.
constexpr qsizetype kBloque = 64 * 1024;

// Ninguno is a line with no type before a colon, Otro a line with a type not known here.
// booAgregarFicImpresion drops the first and copies the second.
enum class Tipo { Ninguno, DOC, PAG, CAM, Otro };

// The type of a line as booDescomponerRegistroImpresion gives it, read from
// its bytes: no Windows-1252 character but an ASCII letter upper-cases to
// one, so the bytes tell the three types apart as the decoded text would.
Tipo tipoDeLinea(const QByteArray &linea)
{
    // indexOf gives -1 without a colon and 0 when the line begins with one; neither leaves a type.
    // In " Pag :x" the colon is at 5, the spaces are cut to a = 1 and b = 4, and the three bytes
    // left match PAG.
    const qsizetype dosPuntos = linea.indexOf(':');
    if (dosPuntos < 1)
        return Tipo::Ninguno;
    qsizetype a = 0, b = dosPuntos;
    while (a < b && linea[a] == ' ')
        ++a;
    while (b > a && linea[b - 1] == ' ')
        --b;
    if (b - a != 3)
        return Tipo::Otro;
    const QByteArrayView tipo(linea.constData() + a, 3);
    if (tipo.compare("DOC", Qt::CaseInsensitive) == 0)
        return Tipo::DOC;
    if (tipo.compare("PAG", Qt::CaseInsensitive) == 0)
        return Tipo::PAG;
    if (tipo.compare("CAM", Qt::CaseInsensitive) == 0)
        return Tipo::CAM;
    return Tipo::Otro;
}

// The properties of a DOC, PAG or CAM line (tipoDeLinea found its colon);
// the record keeps the decoded line for its values.
bool propiedadesDe(const QByteArray &linea, RegistroImpresion &registro)
{
    // The colon is looked up again in the decoded text, and the values begin right behind it.
    const QString texto = qv::codec::fromAnsi(linea);
    return booLeerValoresRegistro(texto, texto.indexOf(u':') + 1, registro);
}

// Null when the values cannot be read, which leaves each caller to decide whether to skip the line
// or give up.
std::shared_ptr<RegistroImpresion> propiedadesDe(const QByteArray &linea)
{
    auto registro = std::make_shared<RegistroImpresion>();
    return propiedadesDe(linea, *registro) ? registro : nullptr;
}

[[noreturn]] void falloDe(int error)
{
    // An error number of 0 would describe no failure, so a general input/output error takes its
    // place.
    throw qv::VbError::ofFileError(error != 0 ? error : EIO);
}

} // namespace

FicheroImpresion::FicheroImpresion() = default;
// Lines still in the buffer are lost with the object: cerrar must be called to write the rest and
// commit the file.
FicheroImpresion::~FicheroImpresion() = default;

bool FicheroImpresion::abrir(const QString &p_strRuta)
{
    m_strRuta = p_strRuta;
    // One in a temporary folder of this process's own goes with the folder:
    // it needs no sync, and the next job there writes over the same file.
    m_writer = std::make_unique<qv::safewrite::FileWriter>(
        p_strRuta, carpetas::booCarpetaPropia(QFileInfo(p_strRuta).absolutePath())
                       ? qv::safewrite::FileWriter::Mode::Recycle
                       : qv::safewrite::FileWriter::Mode::Replace);
    // The folder is its user's alone; so is the file.
    m_writer->setNewFileMode(0600);
    // The object stays marked as failed with its error kept, so later lines are refused instead of
    // reaching a null writer.
    if (!m_writer->open()) {
        m_error = m_writer->error();
        m_writer.reset();
        m_fallido = true;
        return false;
    }
    // Leaves room for a line of up to about 4096 bytes to cross the block limit without the buffer
    // growing.
    m_buffer.reserve(kBloque + 4096);
    return true;
}

// True means that the line was accepted, not that it is on disk: a write error may only show at a
// later line or in cerrar.
bool FicheroImpresion::escribirLinea(const QString &p_strLinea)
{
    if (!m_writer || m_fallido) {
        m_fallido = true;
        return false;
    }
    m_buffer += qv::codec::toAnsi(p_strLinea);
    m_buffer += "\r\n";
    // With 65500 bytes waiting, a line of 30 and its two end bytes make 65532 and stay in memory;
    // a further one of 10 makes 65544, over the 65536 limit, and everything is written.
    return m_buffer.size() < kBloque || volcar();
}

// After a first failure nothing more is written, so no later lines follow a gap. The buffer is
// emptied in any case, which keeps memory bounded. The caller makes sure that there is a writer.
bool FicheroImpresion::volcar()
{
    if (!m_fallido && !m_buffer.isEmpty() && !m_writer->write(m_buffer)) {
        m_error = m_writer->error();
        m_fallido = true;
    }
    m_buffer.clear();
    return !m_fallido;
}

// The rest of the buffer has to reach the writer before the commit, and a file that failed is not
// committed. A second call gives False, as the writer is gone by then.
bool FicheroImpresion::cerrar()
{
    if (!m_writer)
        return false;
    volcar();
    if (!m_fallido && !m_writer->commit()) {
        m_error = m_writer->error();
        m_fallido = true;
    }
    m_writer.reset();
    return !m_fallido;
}

LectorFicheroImpresion::LectorFicheroImpresion() = default;

// Reads from bytes in memory, with no call to abrir. A block of 0 would read nothing and look like
// the end, hence at least 1. The size is taken from m_fuente because p_Bytes has been moved from,
// so m_fuente must be declared before m_lngTamano.
LectorFicheroImpresion::LectorFicheroImpresion(QByteArray p_Bytes, qsizetype p_lngBloque)
    : m_fuente(std::move(p_Bytes)), m_lngBloque(qMax<qsizetype>(p_lngBloque, 1)), m_lngTamano(m_fuente.size())
{
}

LectorFicheroImpresion::~LectorFicheroImpresion() = default;

// Refuses links and files above kTamanoMaximoFichero. On success reading starts at byte 0 with no
// block in hand.
bool LectorFicheroImpresion::abrir(const QString &p_strRuta)
{
    m_reader = std::make_unique<qv::regularfile::Reader>();
    if (!m_reader->open(p_strRuta, kTamanoMaximoFichero, qv::regularfile::Link::Refuse)) {
        m_error = m_reader->error();
        m_reader.reset();
        m_fallido = true;
        return false;
    }
    m_lngTamano = m_reader->size();
    m_bytes.clear();
    m_lngBase = 0;
    m_lngLeido = 0;
    return true;
}

// Gives the number of bytes read, 0 at the end and a negative number on an error. situar lets no
// position beyond the end through, so the count for the memory source does not go below 0.
qint64 LectorFicheroImpresion::leerBloque(char *p_Destino, qint64 p_lngMaximo)
{
    if (m_reader) {
        const qint64 n = m_reader->read(p_Destino, p_lngMaximo);
        if (n < 0)
            m_error = m_reader->error();
        return n;
    }
    const qint64 n = qMin<qint64>(p_lngMaximo, m_fuente.size() - m_lngFuente);
    std::memcpy(p_Destino, m_fuente.constData() + m_lngFuente, size_t(n));
    m_lngFuente += n;
    return n;
}

// Moves the source only; the block in hand and its base are the caller's to reset. A failed seek
// keeps the error but does not mark the reader as failed.
bool LectorFicheroImpresion::irA(qint64 p_lngPosicion)
{
    if (!m_reader) {
        m_lngFuente = p_lngPosicion;
        return true;
    }
    if (m_reader->seek(p_lngPosicion))
        return true;
    m_error = m_reader->error();
    return false;
}

// Reads the next block behind what is left of the current one.
bool LectorFicheroImpresion::rellenar()
{
    if (m_fallido)
        return false;
    // The bytes already read are dropped and the base grows by as many, so base plus offset still
    // names the same place in the file. This happens even when the call then gives False, so a
    // caller must recompute any offset it holds: with m_lngLeido at 100, the byte at offset 130
    // moves to 30.
    m_bytes.remove(0, m_lngLeido);
    m_lngBase += m_lngLeido;
    m_lngLeido = 0;
    const qsizetype antes = m_bytes.size();
    if (m_lngBase + antes >= m_lngTamano)
        return false;
    m_bytes.resize(antes + m_lngBloque);
    const qint64 n = leerBloque(m_bytes.data() + antes, m_lngBloque);
    if (n <= 0) {
        m_bytes.resize(antes);
        if (n < 0)
            m_fallido = true;
        // A file cut shorter since it was opened ends here.
        m_lngTamano = m_lngBase + antes;
        return false;
    }
    // A read may bring fewer bytes than asked for; the unused room must go or it would be taken
    // for file content.
    m_bytes.resize(antes + qsizetype(n));
    return true;
}

// Gives the next line without its end, and in p_lngInicio the position of its first byte. LF, CR
// and CR LF all end a line. False means the end or a read error; booFallido tells them apart.
bool LectorFicheroImpresion::leerLinea(QByteArray &p_Linea, qint64 &p_lngInicio)
{
    if (m_fallido)
        return false;
    p_lngInicio = lngPosicion();
    qsizetype desde = m_lngLeido;
    for (;;) {
        const char *bytes = m_bytes.constData();
        qsizetype fin = desde;
        while (fin < m_bytes.size() && bytes[fin] != '\n' && bytes[fin] != '\r')
            ++fin;
        if (fin < m_bytes.size()) {
            // CR LF is one line end, also when the LF begins the next block.
            if (bytes[fin] == '\r' && fin + 1 == m_bytes.size()) {
                // rellenar moves the unread bytes to the front, so the offset of the CR is kept
                // relative to the line's start: with the line at 40 and the CR at 99, it is 59
                // afterwards. If no more bytes come, the CR alone ends the line.
                const qsizetype hastaFin = fin - m_lngLeido;
                rellenar();
                fin = m_lngLeido + hastaFin;
            }
            p_Linea = m_bytes.mid(m_lngLeido, fin - m_lngLeido);
            qsizetype siguiente = fin + 1;
            if (m_bytes[fin] == '\r' && siguiente < m_bytes.size() && m_bytes[siguiente] == '\n')
                ++siguiente;
            m_lngLeido = siguiente;
            return true;
        }
        // Counted before the refill, which changes both offsets.
        const qsizetype pendiente = m_bytes.size() - m_lngLeido;
        if (!rellenar()) {
            // Text that ends in a line end gives no extra empty line, and a line cut by a read
            // error is not passed off as a whole one.
            if (m_fallido || pendiente == 0)
                return false;
            // The last line has no end.
            p_Linea = m_bytes.mid(m_lngLeido);
            m_lngLeido = m_bytes.size();
            return true;
        }
        // The part already searched now lies at the front and holds no line end, so the search
        // goes on behind it and a line longer than a block is not scanned again from its start.
        desde = pendiente;
    }
}

// Positions count from 0. The size of the file itself is accepted, and the next leerLinea then
// finds the end.
bool LectorFicheroImpresion::situar(qint64 p_lngPosicion)
{
    if (m_fallido || p_lngPosicion < 0 || p_lngPosicion > m_lngTamano)
        return false;
    // Within the block in hand nothing is read again.
    if (p_lngPosicion >= m_lngBase && p_lngPosicion <= m_lngBase + m_bytes.size()) {
        m_lngLeido = qsizetype(p_lngPosicion - m_lngBase);
        return true;
    }
    if (!irA(p_lngPosicion))
        return false;
    // The source must stand just behind the bytes in hand, since rellenar appends whatever it
    // reads next. After a jump the block is therefore emptied and its base set to the new
    // position; a move within the block leaves the source where it is.
    m_bytes.clear();
    m_lngBase = p_lngPosicion;
    m_lngLeido = 0;
    return true;
}

// With a list the line is added there and the file may be null; without one the file is required.
// The result is True only once the line was taken.
bool booGenerarRegistro(FicheroImpresion *p_Fichero, const QString &p_strTipo, const RegistroImpresion &p_Registro,
                        ListaNombres *p_colLineas)
{
    bool escrito = false;
    qv::trap(QStringLiteral("booGenerarRegistro"), [&] {
        QString linea = strLineaRegistro(p_strTipo, p_Registro);
        if (p_colLineas) {
            p_colLineas->add(std::move(linea));
        } else {
            if (!p_Fichero)
                throw qv::VbError::objectNotSet();
            if (!p_Fichero->escribirLinea(linea))
                falloDe(p_Fichero->error());
        }
        escrito = true;
    });
    return escrito;
}

bool booIniciarFicheroDOC(std::unique_ptr<FicheroImpresion> &p_Fichero, const QString &p_strRuta,
                          const RegistroImpresion &p_RegistroDOC)
{
    // An earlier file is let go before the new one is opened, as both may have the same path.
    p_Fichero.reset();
    return qv::trap(QStringLiteral("booIniciarFicheroDOC"), [&] {
        auto fichero = std::make_unique<FicheroImpresion>();
        if (!fichero->abrir(p_strRuta))
            falloDe(fichero->error());
        if (!fichero->escribirLinea(strLineaRegistro(QStringLiteral("DOC"), p_RegistroDOC)))
            falloDe(fichero->error());
        // Handed over only after the DOC line was accepted, so on failure the caller's pointer
        // stays null.
        p_Fichero = std::move(fichero);
    });
}

bool booAgregarPagina(FicheroImpresion &p_Fichero, PaginaImpresion &p_Pagina)
{
    bool todo = false;
    qv::trap(QStringLiteral("booAgregarPagina"), [&] {
        if (!p_Pagina.CAMPOS || !p_Pagina.PROPIEDADES)
            throw qv::VbError::itemNotFound(p_Pagina.CAMPOS ? QStringLiteral("PROPIEDADES") : QStringLiteral("CAMPOS"));
        // The count must be in the record before its PAG line is written. A page of 3 values says
        // NUM_CAMPOS 3 and is followed by 3 CAM lines; colCargarPagina rejects it if it finds
        // another number.
        strPropiedadObjeto(*p_Pagina.PROPIEDADES, QStringLiteral("NUM_CAMPOS"),
                           QString::number(p_Pagina.CAMPOS->count()));
        if (!booGenerarRegistro(&p_Fichero, QStringLiteral("PAG"), *p_Pagina.PROPIEDADES))
            return;
        // From here on a CAM record that fails makes the result False, yet the others are still
        // tried as long as the file itself has not failed.
        todo = true;
        for (const RegistroImpresion &cam : *p_Pagina.CAMPOS)
            // A file that failed takes no more lines (its failure was shown once).
            if (p_Fichero.booFallido() || !booGenerarRegistro(&p_Fichero, QStringLiteral("CAM"), cam)) {
                todo = false;
                if (p_Fichero.booFallido())
                    break;
            }
    });
    return todo;
}

std::shared_ptr<ListaRegistrosImpresion> colCargarIndicePaginas(const QString &p_strRuta,
                                                                std::shared_ptr<RegistroImpresion> &p_RegistroDOC)
{
    p_RegistroDOC.reset();
    LectorFicheroImpresion lector;
    if (!lector.abrir(p_strRuta)) {
        qv::MsgBox(qv::VbError::ofFileError(lector.error()).description(), qv::vbInformation,
                   QStringLiteral("colCargarIndicePaginas"));
        return nullptr;
    }
    return colCargarIndicePaginas(lector, p_RegistroDOC);
}

// Reads the whole file once and gives one entry for each printable page, in file order. A PAG line
// whose values cannot be read is reported and skipped, while one without ESPECIAL makes the whole
// index fail.
std::shared_ptr<ListaRegistrosImpresion> colCargarIndicePaginas(LectorFicheroImpresion &p_Lector,
                                                                std::shared_ptr<RegistroImpresion> &p_RegistroDOC)
{
    p_RegistroDOC.reset();
    auto indice = std::make_shared<ListaRegistrosImpresion>();
    const bool hecho = qv::trap(QStringLiteral("colCargarIndicePaginas"), [&] {
        QByteArray linea;
        qint64 inicio = 0;
        while (p_Lector.leerLinea(linea, inicio)) {
            const Tipo tipo = tipoDeLinea(linea);
            if (tipo == Tipo::PAG) {
                std::shared_ptr<RegistroImpresion> pag = propiedadesDe(linea);
                if (!pag) {
                    qv::MsgBox(QStringLiteral("Error al cargar '") + qv::codec::fromAnsi(linea) + QStringLiteral("'."),
                               qv::vbInformation);
                    continue;
                }
                // SEEK counts from 1: a PAG line that starts at byte 120 is stored as 121.
                AgregarPropiedad(*pag, QStringLiteral("SEEK"), QString(), false, QString::number(inicio + 1));
                const auto especial = pag->find(QStringLiteral("ESPECIAL"));
                if (!especial)
                    throw qv::VbError::itemNotFound(QStringLiteral("ESPECIAL"));
                // Pages marked this way get no entry, so index positions differ from page
                // positions in the file: with the second of three pages marked, entry 2 is the
                // third page.
                if (especial->item(3) != u"NOIMPRIMIBLE")
                    indice->add(std::move(*pag));
            } else if (tipo == Tipo::DOC) {
                // If there are several DOC lines the last one counts, and one that cannot be read
                // leaves the record null.
                p_RegistroDOC = propiedadesDe(linea);
            }
        }
        // The loop ends the same way at the end of the file and on a read error; without this
        // check a partial index would pass for a complete one.
        if (p_Lector.booFallido())
            falloDe(p_Lector.error());
    });
    // The two results go together: no DOC record is left without its index.
    if (!hecho)
        p_RegistroDOC.reset();
    return hecho ? indice : nullptr;
}

// Opens the file anew for each page. The entry must come from an index of the same file, since
// SEEK is a position in its bytes.
std::shared_ptr<PaginaImpresion> colCargarPagina_PorIndice(const QString &p_strRuta, const RegistroImpresion &p_Entrada)
{
    LectorFicheroImpresion lector;
    if (!lector.abrir(p_strRuta)) {
        qv::MsgBox(qv::VbError::ofFileError(lector.error()).description(), qv::vbInformation,
                   QStringLiteral("colCargarPagina_PorIndice"));
        return nullptr;
    }
    return colCargarPagina_PorIndice(lector, p_Entrada);
}

std::shared_ptr<PaginaImpresion> colCargarPagina_PorIndice(LectorFicheroImpresion &p_Lector,
                                                           const RegistroImpresion &p_Entrada)
{
    std::shared_ptr<PaginaImpresion> pagina;
    qv::trap(QStringLiteral("colCargarPagina_PorIndice"), [&] {
        const auto seek = p_Entrada.find(QStringLiteral("SEEK"));
        if (!seek)
            throw qv::VbError::itemNotFound(QStringLiteral("SEEK"));
        // The stored 121 becomes position 120 for situar. The range is checked first, written so
        // that a value that is not a number fails it as well.
        const double posicion = qv::vb::Val(seek->item(3));
        // Positions count from 1; one outside the file is a bad record number.
        if (!(posicion >= 1 && posicion <= double(kTamanoMaximoFichero) + 1) ||
            !p_Lector.situar(qint64(qv::vb::roundToLong(posicion)) - 1))
            throw qv::VbError(63, QStringLiteral("Número de registro incorrecto"));
        pagina = colCargarPagina(p_Lector);
    });
    return pagina;
}

// Loads the page at the reader's current position: its PAG line and the CAM lines up to the next
// PAG line or the end. Lines of other types are passed over.
std::shared_ptr<PaginaImpresion> colCargarPagina(LectorFicheroImpresion &p_Lector)
{
    auto pagina = std::make_shared<PaginaImpresion>();
    // Emptied so that, once it is set, it shows that a PAG line was read.
    pagina->PROPIEDADES.reset();
    bool hecho = qv::trap(QStringLiteral("colCargarPagina"), [&] {
        QByteArray linea;
        qint64 inicio = 0;
        while (p_Lector.leerLinea(linea, inicio)) {
            const Tipo tipo = tipoDeLinea(linea);
            if (tipo == Tipo::PAG) {
                if (pagina->PROPIEDADES) {
                    // Goes back to the start of the next page's line, so another call on the same
                    // reader loads that page.
                    p_Lector.situar(inicio);
                    break;
                }
                RegistroImpresion pag;
                // Unlike in the index, a record that cannot be read fails the whole page, which
                // would otherwise come out incomplete.
                if (!propiedadesDe(linea, pag))
                    throw qv::VbError::internalError();
                pagina->PROPIEDADES = std::move(pag);
            } else if (tipo == Tipo::CAM) {
                RegistroImpresion cam;
                if (!propiedadesDe(linea, cam))
                    throw qv::VbError::internalError();
                pagina->CAMPOS->add(std::move(cam));
            }
        }
        if (p_Lector.booFallido())
            falloDe(p_Lector.error());
    });
    // A position that reaches no PAG line loads no page.
    if (!hecho || !pagina->PROPIEDADES)
        return nullptr;
    // A count that is no whole number within range matches no count.
    const auto numCampos = pagina->PROPIEDADES->find(QStringLiteral("NUM_CAMPOS"));
    // A missing NUM_CAMPOS counts as 0, so only a page without values passes then. A page that
    // says 12 but has 11 CAM lines is reported and not loaded.
    const double leidos = numCampos ? qv::vb::Val(numCampos->item(3)) : 0;
    qint32 esperados = -1;
    qv::trapSilently([&] { esperados = qv::vb::roundToLong(leidos); });
    if (esperados != pagina->CAMPOS->count()) {
        qv::MsgBox(QStringLiteral("Error al cargar la página, se esperaba cargar ") + qv::vb::CStr(leidos) +
                       QStringLiteral(", pero se cargaron ") + QString::number(pagina->CAMPOS->count()) +
                       QStringLiteral("."),
                   qv::vbInformation);
        return nullptr;
    }
    return pagina;
}

// Adds the pages of one print file behind those of another. The source is read and checked whole
// before the target is opened for writing, so a source that cannot be read leaves the target as it
// was. The positions in an index already loaded from the target stay right, but that index lacks
// the new pages.
bool booAgregarFicImpresion(const QString &p_strFicheroAgregar, const QString &p_strFicheroDOC)
{
    return qv::trap(QStringLiteral("booAgregarFicImpresion"), [&] {
        // Opened only to learn the target's size and identity; the writing is done by the
        // FileAppender below.
        qv::regularfile::Reader destino;
        if (!destino.open(p_strFicheroDOC, kTamanoMaximoFichero, qv::regularfile::Link::Refuse))
            falloDe(destino.error());
        LectorFicheroImpresion origen;
        if (!origen.abrir(p_strFicheroAgregar))
            falloDe(origen.error());
        // The identities are compared, not the paths, because two different paths can lead to the
        // same file.
        qv::regularfile::Reader mismo;
        // Appending a file to itself would copy what it is appending.
        if (!mismo.open(p_strFicheroAgregar, kTamanoMaximoFichero, qv::regularfile::Link::Refuse) ||
            mismo.identity() == destino.identity())
            throw qv::VbError::permissionDenied();
        QByteArray lineas;
        QByteArray linea;
        qint64 inicio = 0;
        while (origen.leerLinea(linea, inicio)) {
            const Tipo tipo = tipoDeLinea(linea);
            // The target has its own DOC line, and a second one would replace it when the index is
            // loaded.
            if (tipo == Tipo::Ninguno || tipo == Tipo::DOC)
                continue;
            // Each line gets CR LF again, whatever ended it in the source, also a last line that
            // had no end.
            lineas += linea;
            lineas += "\r\n";
        }
        if (origen.booFallido())
            falloDe(origen.error());
        // The same limit applies when a print file is opened for reading, so a larger target could
        // no longer be loaded.
        if (destino.size() + lineas.size() > kTamanoMaximoFichero)
            falloDe(EFBIG);
        qv::appendfile::FileAppender agregar(p_strFicheroDOC);
        // close() is checked like the write, as an error may only show up there.
        if (!agregar.open() || !agregar.write(lineas) || !agregar.close())
            falloDe(agregar.error());
    });
}

} // namespace gesiimg
