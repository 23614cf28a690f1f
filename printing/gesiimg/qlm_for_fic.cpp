/*
 * Builds fixed-width record definitions, writes and reads lines by them, and copies byte ranges
 * out of files. A definition joins fields into records and records into a format, with names
 * normalised so that later lookups match. ObtenerValoresCalculados must run once after the last
 * field and before a line is read, since reading goes by character position; writing goes by field
 * order and length alone. To read a line, booIdentificarRegistro picks the record by its type
 * fields and colValoresRegistro takes its values, both cutting the text through
 * strExtraerCampoRegistro. The definitions the caller holds are the only state.
 */
#include "printing/gesiimg/qlm_for_fic.h"

#include <QFile>

#include <unistd.h>

#include "common/qlm_fic.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

#include <vector>

namespace gesiimg::QLM_FOR_FIC {

namespace {

// Bytes held at a time by the range copy, so a large range sent to a file needs no more memory
// than a small one.
constexpr qint32 kBloque = 5000;
// A content or a metafile this large is not a package's.
constexpr qint64 kTamanoMaximoFichero = qint64(2) * 1024 * 1024 * 1024;

// Keeps the ASCII digits alone, so sign, separators and blanks are lost: "-1.234,50" gives
// "123450".
QString digitos(const QString &p_strValor)
{
    QString s;
    for (const QChar c : p_strValor)
        if (c >= u'0' && c <= u'9')
            s += c;
    return s;
}

// Positions come from ObtenerValoresCalculados; a field without them cannot
// be found in a line.
void exigirPosiciones(const CampoFormato &p_Campo)
{
    // Thrown rather than read with POS_INI still 0, which would cut the line from index -1. The
    // caller's trap turns it into a box and an empty value.
    if (!p_Campo.booPosiciones)
        throw qv::VbError::invalidCall();
}

} // namespace

// The object is filled first and handed over last, so the caller gets either a complete format or
// null.
FormatoRef colNuevoFormato(const QString &p_strNombre)
{
    FormatoRef f;
    qv::trap(QStringLiteral("colNuevoFormato"), [&] {
        auto nuevo = std::make_shared<FormatoFichero>();
        nuevo->FTO_NOM = qv::trimmedUpper(p_strNombre);
        f = std::move(nuevo);
    });
    return f;
}

RegistroRef colNuevoRegistro(const QString &p_strNombre)
{
    RegistroRef r;
    qv::trap(QStringLiteral("colNuevoRegistro"), [&] {
        auto nuevo = std::make_shared<RegistroFormato>();
        nuevo->REG_NOM = qv::trimmedUpper(p_strNombre);
        r = std::move(nuevo);
    });
    return r;
}

// The record may be null when the field is to be added later with booAgregarCampo. The default
// value is upper-cased here, which matters for type fields: booIdentificarRegistro compares it
// exactly with the text of the line.
CampoRef colNuevoCampo(const QString &p_strNombre, const QString &p_strTipo, qint32 p_lngLongitud,
                       const QString &p_strValorDefecto, bool p_booDefineTipo, const RegistroRef &p_colRegistro)
{
    CampoRef c;
    if (!qv::trap(QStringLiteral("colNuevoCampo"), [&] {
            auto nuevo = std::make_shared<CampoFormato>();
            nuevo->CPO_NOM = qv::trimmedUpper(p_strNombre);
            nuevo->CPO_TIP = qv::trimmedUpper(p_strTipo);
            nuevo->CPO_LON = p_lngLongitud;
            nuevo->CPO_VAL = qv::trimmedUpper(p_strValorDefecto);
            nuevo->CPO_DEFINE_TIPO = p_booDefineTipo;
            c = std::move(nuevo);
        }))
        return nullptr;
    if (p_colRegistro && !booAgregarCampo(p_colRegistro, c))
        return nullptr;
    return c;
}

// The pointer is to a member of the format: it owns nothing and is good only while the format
// lives. A null format shows a box and gives null.
ListaRegistrosFormato *colRegistrosFormato(const FormatoRef &p_colFormato)
{
    if (!p_colFormato) {
        qv::MsgBox(QStringLiteral("No se encontró la colección de registros del formato."));
        return nullptr;
    }
    return &p_colFormato->FTO_REGS;
}

ListaCamposFormato *colCamposRegistro(const RegistroRef &p_colRegistro)
{
    if (!p_colRegistro) {
        qv::MsgBox(QStringLiteral("No se encontró la colección de campos del registro."));
        return nullptr;
    }
    return &p_colRegistro->REG_CPOS;
}

ListaCamposFormato *colCamposTipoRegistro(const RegistroRef &p_colRegistro)
{
    if (!p_colRegistro) {
        qv::MsgBox(QStringLiteral("No se encontró la colección de campos tipo del registro."));
        return nullptr;
    }
    return &p_colRegistro->REG_CPOS_TIPO;
}

// A null format takes the same way as an unknown name: both end in the one box, with the failure's
// own description, and give null.
RegistroRef colRegistroFormato(const FormatoRef &p_colFormato, const QString &p_strNombre)
{
    RegistroRef r;
    if (auto fallo = qv::attempt([&] {
            if (!p_colFormato)
                throw qv::VbError::objectNotSet();
            r = p_colFormato->FTO_REGS.item(qv::trimmedUpper(p_strNombre));
        })) {
        qv::MsgBox(QStringLiteral("Error al recuperar el registro '") + p_strNombre +
                   QStringLiteral("' del formato. Error: ") + fallo->description());
        return nullptr;
    }
    return r;
}

// The key is REG_NOM as it stands at this moment; changing the name afterwards would leave the
// record under its old key.
bool booAgregarRegistro(const FormatoRef &p_colFormato, const RegistroRef &p_colRegistro)
{
    return qv::trap(QStringLiteral("booAgregarRegistro"), [&] {
        if (!p_colFormato || !p_colRegistro)
            throw qv::VbError::objectNotSet();
        p_colFormato->FTO_REGS.add(p_colRegistro, p_colRegistro->REG_NOM);
    });
}

// A type field goes into both collections as the same shared object. The positions
// ObtenerValoresCalculados sets by way of REG_CPOS are therefore also there when
// booIdentificarRegistro walks REG_CPOS_TIPO.
bool booAgregarCampo(const RegistroRef &p_colRegistro, const CampoRef &p_colCampo)
{
    return qv::trap(QStringLiteral("booAgregarCampo"), [&] {
        if (!p_colRegistro || !p_colCampo)
            throw qv::VbError::objectNotSet();
        p_colRegistro->REG_CPOS.add(p_colCampo, p_colCampo->CPO_NOM);
        if (p_colCampo->CPO_DEFINE_TIPO)
            p_colRegistro->REG_CPOS_TIPO.add(p_colCampo, p_colCampo->CPO_NOM);
    });
}

// Fields lie one after another from position 1: lengths 2, 9 and 20 give 1-2, 3-11 and 12-31, and
// a record length of 31. A field of length 0 ends one before it starts, so a field after it would
// begin at the same position; it belongs at the end of the record.
void ObtenerValoresCalculados(const FormatoRef &p_colFormato)
{
    if (!p_colFormato)
        return;
    for (const RegistroRef &r : p_colFormato->FTO_REGS) {
        // The keys are added once: a second run fails for every record.
        qv::trap(QStringLiteral("ObtenerValoresCalculados"), [&] {
            if (r->booLongitud)
                throw qv::VbError(qv::Failure::DuplicateKey);
            qint32 lngPosicion = 1;
            for (const CampoRef &c : r->REG_CPOS) {
                c->POS_INI = lngPosicion;
                c->POS_FIN = lngPosicion + c->CPO_LON - 1;
                c->booPosiciones = true;
                lngPosicion = c->POS_FIN + 1;
            }
            // The collection counts from 1, so item(count()) is the last field, and its end is the
            // length of the record.
            r->REG_LONGITUD = r->REG_CPOS.isEmpty() ? 0 : r->REG_CPOS.item(r->REG_CPOS.count())->POS_FIN;
            r->booLongitud = true;
        });
    }
}

// A null record gives an empty line without a box. The fields are joined in the order they were
// added, which is also the order their positions are counted in, so a line written here can be cut
// again by strExtraerCampoRegistro.
QString strGenerarRegistro(const RegistroRef &p_colRegistro, const ValoresRegistro &p_colValores)
{
    QString strLinea;
    if (!p_colRegistro)
        return strLinea;
    if (!qv::trap(QStringLiteral("strGenerarRegistro"), [&] {
            for (const CampoRef &c : p_colRegistro->REG_CPOS) {
                QString strValor;
                // Any value the caller passes for a type field is ignored, since the fixed one is
                // what identifies the line when it is read back.
                if (c->CPO_DEFINE_TIPO) {
                    strValor = c->CPO_VAL;
                } else if (const QString *v = p_colValores.find(c->CPO_NOM)) {
                    strValor = *v;
                } else {
                    // The line goes on with an empty value, which strValorCampo still fits to the
                    // full width (five zeros for a "NUM" of length 5, five blanks for a text), so
                    // the later fields keep their positions.
                    qv::MsgBox(qv::VbError::invalidCall().description(), qv::vbInformation,
                               QStringLiteral("strGenerarRegistro"));
                    qv::MsgBox(QStringLiteral("No se pudo recuperar el valor del campo '") + c->CPO_NOM +
                               QStringLiteral("'."));
                }
                strLinea += strValorCampo(c, strValor);
            }
        }))
        return QString();
    return strLinea;
}

// Numbers keep their right end and are filled with zeros on the left: in length 5, "42" gives
// "00042" and "1234567" gives "34567". Texts keep their left end and are filled with blanks on the
// right: "ABCDEFG" gives "ABCDE". The cut is silent; booValorCabeEnCampo tells beforehand whether
// it would happen.
QString strValorCampo(const CampoRef &p_colCampo, const QString &p_strValor)
{
    QString s;
    qv::trap(QStringLiteral("strValorCampo"), [&] {
        if (!p_colCampo)
            throw qv::VbError::objectNotSet();
        const qint32 lngLongitud = p_colCampo->CPO_LON;
        if (p_colCampo->CPO_TIP == u"NUM") {
            s = digitos(p_strValor);
            if (lngLongitud > 0)
                s = s.size() > lngLongitud ? s.right(lngLongitud) : s.rightJustified(lngLongitud, u'0');
        } else {
            s = qv::vb::Trim(p_strValor);
            if (lngLongitud > 0)
                s = s.size() > lngLongitud ? s.left(lngLongitud) : s.leftJustified(lngLongitud, u' ');
        }
    });
    return s;
}

bool booValorCabeEnCampo(const CampoFormato &p_Campo, const QString &p_strValor)
{
    // A line break inside a value would split the record in two, so it is refused even in a field
    // of length 0, which otherwise takes text of whatever size.
    if (p_strValor.contains(u'\r') || p_strValor.contains(u'\n'))
        return false;
    if (p_Campo.CPO_LON <= 0)
        return true;
    // Measured after the same cleaning strValorCampo does: "1.234" fits a "NUM" of length 4, as
    // its four digits are what gets written.
    const QString s = p_Campo.CPO_TIP == u"NUM" ? digitos(p_strValor) : qv::vb::Trim(p_strValor);
    return s.size() <= p_Campo.CPO_LON;
}

// A record without type fields matches whatever line it is tried on, so it must come after the
// more specific ones. When nothing matches, p_strRegistro keeps what the caller had in it.
bool booIdentificarRegistro(const FormatoRef &p_colFormato, const QString &p_strLinea, QString &p_strRegistro)
{
    bool booEncontrado = false;
    qv::trap(QStringLiteral("booIdentificarRegistro"), [&] {
        if (!p_colFormato)
            throw qv::VbError::objectNotSet();
        for (const RegistroRef &r : p_colFormato->FTO_REGS) {
            bool booCoincide = true;
            for (const CampoRef &c : r->REG_CPOS_TIPO) {
                // The comparison is exact, case included, against the trimmed text of the line. A
                // definition must hold its value as it stands there: "01" for a "NUM" of length 2,
                // not "1".
                if (strExtraerCampoRegistro(p_strLinea, c) != c->CPO_VAL) {
                    booCoincide = false;
                    break;
                }
            }
            if (booCoincide) {
                p_strRegistro = r->REG_NOM;
                booEncontrado = true;
                return;
            }
        }
    });
    return booEncontrado;
}

// Holds every field of the record, type fields included, with an empty text for those past the end
// of a short line. A field without positions fails inside strExtraerCampoRegistro, so it shows
// that function's box and adds an empty text instead of making the result null.
std::shared_ptr<ValoresRegistro> colValoresRegistro(const QString &p_strLinea, const RegistroRef &p_colRegistro)
{
    std::shared_ptr<ValoresRegistro> v;
    qv::trap(QStringLiteral("colValoresRegistro"), [&] {
        if (!p_colRegistro)
            throw qv::VbError::objectNotSet();
        auto nuevo = std::make_shared<ValoresRegistro>();
        for (const CampoRef &c : p_colRegistro->REG_CPOS)
            nuevo->add(strExtraerCampoRegistro(p_strLinea, c), c->CPO_NOM);
        v = std::move(nuevo);
    });
    return v;
}

QString strExtraerCampoRegistro(const QString &p_strLinea, const CampoRef &p_colCampo)
{
    QString s;
    qv::trap(QStringLiteral("strExtraerCampoRegistro"), [&] {
        if (!p_colCampo)
            throw qv::VbError::objectNotSet();
        exigirPosiciones(*p_colCampo);
        const qint32 lngLongitudLinea = qint32(p_strLinea.size());
        const qint32 lngInicio = p_colCampo->POS_INI;
        // For a field of length 0 POS_FIN lies before POS_INI, so the end of the line is taken
        // instead.
        qint32 lngFin = p_colCampo->CPO_LON == 0 ? lngLongitudLinea : p_colCampo->POS_FIN;
        if (lngLongitudLinea < lngInicio)
            return;
        // A line may stop inside the field, and what is there is taken: positions 12-31 in a line
        // of 20 characters give 12-20, that is mid(11, 9).
        lngFin = qMin(lngFin, lngLongitudLinea);
        if (lngFin >= lngInicio)
            s = qv::vb::Trim(p_strLinea.mid(lngInicio - 1, lngFin - lngInicio + 1));
    });
    return s;
}

void BorrarTemporalPropio(const QString &p_strRuta)
{
    // Removes the name itself: if it is a link, the file it leads to stays. The result is not
    // looked at, as a name already gone is as good as deleted.
    if (!p_strRuta.isEmpty())
        ::unlink(QFile::encodeName(p_strRuta).constData());
}

bool booExtraerCadenadeFichero(const QString &p_strFichero, qint32 p_lngInicio, qint32 p_lngLongitud,
                               QString &p_strDestino, bool p_booAFichero)
{
    return qv::trap(QStringLiteral("booExtraerCadenadeFichero"), [&] {
        bool booTemporalNuevo = false;
        if (!p_booAFichero) {
            p_strDestino.clear();
        } else if (p_strDestino.isEmpty()) {
            // The new name reaches the caller before anything is opened or copied, so it is known
            // even when the copy fails and can be passed to BorrarTemporalPropio.
            p_strDestino = QLM_FIC::strNombreFicheroTemporal(QStringLiteral("KWE"));
            booTemporalNuevo = true;
        }
        qv::regularfile::Reader origen;
        if (!origen.open(qv::paths::resolve(qv::vb::Trim(p_strFichero)), kTamanoMaximoFichero))
            throw qv::VbError::ofFileError(origen.error());
        if (p_lngInicio < 1 || p_lngLongitud < 0)
            throw qv::VbError::invalidCall();
        // A range past the end is a content that lies about its lengths.
        if (qint64(p_lngInicio) - 1 + p_lngLongitud > origen.size())
            throw qv::VbError::inputPastEndOfFile();
        if (!origen.seek(qint64(p_lngInicio) - 1))
            throw qv::VbError::ofFileError(origen.error());
        std::unique_ptr<qv::safewrite::FileWriter> destino;
        if (booTemporalNuevo) {
            // A temporary just made for this copy, which goes with the load:
            // written at its name, never synced nor renamed.
            destino = std::make_unique<qv::safewrite::FileWriter>(qv::paths::resolve(p_strDestino),
                                                                  qv::safewrite::FileWriter::Mode::Scratch);
            // Readable and writable by its owner alone, since the temporary folder is shared with
            // other users.
            destino->setNewFileMode(0600);
        } else if (p_booAFichero) {
            if (p_strDestino.isEmpty())
                throw qv::VbError::pathFileAccess();
            // Written beside the name and put in place whole; never through
            // a link at the name (the temporary folder is everyone's).
            destino = std::make_unique<qv::safewrite::FileWriter>(qv::paths::resolve(p_strDestino),
                                                                  qv::safewrite::FileWriter::Mode::NoFollow);
        }
        if (destino && !destino->open())
            throw qv::VbError::ofFileError(destino->error());
        QByteArray texto;
        std::vector<char> bloque(kBloque);
        qint64 lngQueda = p_lngLongitud;
        while (lngQueda > 0) {
            const qint64 lngTamano = qMin<qint64>(lngQueda, kBloque);
            qint64 lngLeido = 0;
            // A read may give fewer bytes than asked for, so it is repeated until the block is
            // full. No bytes at all means the file ended before the size checked above, and the
            // copy fails.
            while (lngLeido < lngTamano) {
                const qint64 n = origen.read(bloque.data() + lngLeido, lngTamano - lngLeido);
                if (n <= 0)
                    throw n < 0 ? qv::VbError::ofFileError(origen.error()) : qv::VbError::inputPastEndOfFile();
                lngLeido += n;
            }
            if (destino) {
                if (!destino->write(std::span<const char>(bloque.data(), size_t(lngTamano))))
                    throw qv::VbError::ofFileError(destino->error());
            } else {
                texto.append(bloque.data(), lngTamano);
            }
            lngQueda -= lngTamano;
        }
        // Reached only with the whole range written; a failure on the way leaves the block before
        // it.
        if (destino && !destino->commit())
            throw qv::VbError::ofFileError(destino->error());
        // The target text was cleared at the start and is set only here, so a failed copy leaves
        // it empty, never with part of the range.
        if (!p_booAFichero)
            p_strDestino = qv::codec::fromAnsi(texto);
    });
}

} // namespace gesiimg::QLM_FOR_FIC
