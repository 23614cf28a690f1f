// The processor's listings for people: descriptions of the loaded formats,
// the dump of a data file, and two outputs for any list of lines, the
// process's line printer and a text file. Text files are Windows-1252 with
// CR LF, written whole through the one file writer, so a failed write (a
// full disk) leaves the file that was there.
#include "records/gesficdao/clsprocesadorficheros.h"

#include <QFile>

#include <cerrno>

#include "common/qlm_str.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "records/gesficdao/clscampo.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/modfunction.h"

namespace gesficdao {

namespace {

// The failure a file operation met, as the user is told it.
qv::VbError errorFichero(int p_intErrno)
{
    // Groups the system's error numbers into the few messages shown to the user; an exhausted
    // quota is told as a full disk, and an unlisted number as a general path or file error.
    switch (p_intErrno) {
    case ENOSPC:
    case EDQUOT: return {61, QStringLiteral("Disco lleno")};
    case EACCES:
    case EPERM:
    case EROFS: return qv::VbError::permissionDenied();
    case ENOENT:
    case ENOTDIR: return qv::VbError::pathNotFound();
    default: return qv::VbError::pathFileAccess();
    }
}

} // namespace

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(qv::Collection &p_Datos) const
{
    // A format that answers False does not stop the walk, so the formats after it are still asked;
    // a thrown failure does end it. Either way the result is False.
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Formatos"), [&] {
            p_Datos.clear();
            for (const auto &objFormato : m_colFormatos)
                if (!objFormato->booExiste_Si_No_Tabla(p_Datos))
                    booResultado = false;
        }))
        booResultado = false;
    return booResultado;
}

bool clsProcesadorFicheros::booGridCampos_Formato(const QString &p_strFormato, qv::Collection &p_Lista) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Grid Campos"),
             [&] { booResultado = formatoPorNombre(p_strFormato).booGridCampos(p_Lista); });
    return booResultado;
}

void clsProcesadorFicheros::ResumenFormatos(qv::Collection &p_Lista) const
{
    // Cleared once, before the walk. Each format is then looked up again by its name under a trap
    // of its own, so one that fails shows its box and the others still follow.
    p_Lista.clear();
    for (const auto &objFormato : m_colFormatos)
        booGridCampos_Formato(objFormato->strNombre(), p_Lista);
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const QString &p_strFor, qv::Collection &p_Maestro,
                                                  qv::Collection &p_colList) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Listbox_MAO"),
             [&] { booResultado = formatoPorNombre(p_strFor).booLstbox_Maestro_For(p_Maestro, p_colList); });
    return booResultado;
}

qv::Variant clsProcesadorFicheros::ObtenerDatosFormato(const QString &p_strFormato, qv::Collection &p_Datos) const
{
    qv::trap(QStringLiteral("Obtener Datos Formato"),
             [&] { formatoPorNombre(p_strFormato).ObtenerDatosFormato(p_Datos); });
    // The result proper goes into p_Datos; the returned value is Empty whether or not the lookup
    // succeeded.
    return {};
}

void clsProcesadorFicheros::ListaTiposDeCampo(qv::Collection &p_Col) const
{
    ClsCampo().ObtenerListaTipos(p_Col);
}

void clsProcesadorFicheros::TratarFicheroDatos(const QString &p_strFichero, qv::Collection &p_Contenedor) const
{
    const QString strTitulo = QStringLiteral("Tratamiento Datos");
    QStringList lstLineas;
    // The file is read whole and split before any record is treated. The container is cleared
    // first, so when the file is missing or cannot be opened the caller gets it empty.
    if (!qv::trap(strTitulo, [&] {
            p_Contenedor.clear();
            QFile fichero(qv::paths::resolve(p_strFichero));
            if (!fichero.exists())
                throw qv::VbError::fileNotFound();
            if (!fichero.open(QIODevice::ReadOnly))
                throw qv::VbError::permissionDenied();
            lstLineas = QLM_STR::lstLineas(qv::codec::fromAnsi(fichero.readAll()));
        }))
        return;

    const QString strRayas(100, u'-');
    // Kept outside the loop because the sequence check takes it along from record to record.
    QString strEstado = QStringLiteral(" ");
    for (const QString &strLinea : std::as_const(lstLineas)) {
        bool booSeguir = true;
        qv::trap(strTitulo, [&] {
            // Set to False first, so a failure anywhere in the step ends the dump; the paths that
            // may go on set it back to True. A blank line is one of them and is simply passed
            // over.
            booSeguir = false;
            if (qv::vb::Trim(strLinea).isEmpty()) {
                booSeguir = true;
                return;
            }
            auto colValores = qv::newCollection();
            // A line that no format reads ends the dump there.
            if (!booDescomponerRegistroDatos(strLinea, *colValores))
                return;
            booSeguir = true;
            if (colValores->isEmpty())
                return;
            const QString strPrimero = colValores->item(1).toString();
            // A record that the sequence check refuses is left out of the dump, but the lines
            // after it are still read.
            if (!booSecuenciaRegistro(strPrimero, strEstado))
                return;
            p_Contenedor.add(strRayas);
            p_Contenedor.add(QStringLiteral("    Formato: ") + strPrimero);
            p_Contenedor.add(strRayas);
            // Handed over last, after the heading: the collection is moved away here and must not
            // be used afterwards.
            p_Contenedor.add(std::move(colValores));
        });
        if (!booSeguir)
            break;
    }
}

bool clsProcesadorFicheros::booObtenerInformeFormatos(const QString &p_strFormato, qv::Collection &p_Lista) const
{
    return qv::trap(QStringLiteral("Obtener informe"), [&] {
        // An empty name selects each format. Both sides are compared trimmed and in upper case, so
        // blanks around the name do no harm here, unlike in a lookup by key.
        const QString strNombre = qv::trimmedUpper(p_strFormato);
        // When no format has the name, the list stays empty and the result is still True.
        p_Lista.clear();
        for (const auto &objFormato : m_colFormatos)
            if (strNombre.isEmpty() || qv::trimmedUpper(objFormato->strNombre()) == strNombre)
                objFormato->ObtenerInforme(p_Lista);
    });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const QString &p_strFormato) const
{
    bool booResultado = true;
    if (!qv::trap(QStringLiteral("Impresión de Formatos"), [&] {
            if (qv::vb::Trim(p_strFormato).isEmpty()) {
                // Each format as a print job of its own.
                for (const auto &objFormato : m_colFormatos)
                    if (!booFormato_A_Impresora(objFormato->strNombre()))
                        booResultado = false;
                return;
            }
            qv::Collection colLineas;
            // Nothing is printed unless the report was obtained. The True passed on ends the job,
            // which is what keeps the formats' jobs apart.
            booResultado = booObtenerInformeFormatos(p_strFormato, colLineas) && booGenerarImpreso(colLineas, true);
        }))
        booResultado = false;
    return booResultado;
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const QString &p_strFormato, const QString &p_strFichero) const
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Fichero de Formatos"), [&] {
        qv::Collection colLineas;
        // The file is not touched when the report could not be obtained.
        booResultado = booObtenerInformeFormatos(p_strFormato, colLineas) && booGenerarFichero(p_strFichero, colLineas);
    });
    return booResultado;
}

bool clsProcesadorFicheros::booGenerarImpreso(const qv::Collection &p_Datos, bool p_booFinalizarImpreso) const
{
    return booCOL_IMP(p_Datos, p_booFinalizarImpreso);
}

bool clsProcesadorFicheros::booCOL_IMP(const qv::Collection &p_Datos, bool p_booFinalizarImpreso) const
{
    const QString strTitulo = QStringLiteral("COL_IMP");
    bool booResultado = true;
    qv::printer::Printer *prn = nullptr;
    // Without a printer there is nothing to try line by line, so one box is shown and not one per
    // line.
    if (!qv::trap(strTitulo, [&] { prn = &qv::printer::processPrinter(); }))
        return false;
    // Each line has its own trap: one that fails turns the result False and the next is still
    // tried. The font is set again before each line, so the output does not rely on what the
    // shared printer was last set to.
    for (const qv::Variant &linea : p_Datos)
        if (!qv::trap(strTitulo, [&] {
                prn->setFontName(QStringLiteral("Courier New"));
                prn->setFontSize(8);
                prn->printLine(linea.toString());
            }))
            booResultado = false;
    // The job is ended even after a failed line. With p_booFinalizarImpreso False it is left open,
    // and a later call can add lines to it.
    if (p_booFinalizarImpreso && !qv::trap(strTitulo, [&] { prn->endDoc(); }))
        booResultado = false;
    return booResultado;
}

bool clsProcesadorFicheros::booGenerarFichero(const QString &p_strFichero, const qv::Collection &p_Datos) const
{
    return booCOL_FTX(p_strFichero, p_Datos, false);
}

bool clsProcesadorFicheros::booCOL_FTX(const QString &p_strFichero, const qv::Collection &p_Datos,
                                       bool p_booSinSaltoL) const
{
    const QString strTitulo = QStringLiteral("COL_FXT");
    auto fallo = [&](int intErrno) {
        qv::MsgBox(errorFichero(intErrno).description(), qv::vbInformation, strTitulo);
        return false;
    };
    qv::safewrite::FileWriter fichero(qv::paths::resolve(p_strFichero));
    if (!fichero.open())
        return fallo(fichero.error());

    // Written in blocks, each write checked: after a failed one nothing more
    // is written and the file is left as it was.
    constexpr qsizetype kBloque = 64 * 1024;
    QByteArray bytBloque;
    // The extra room is for the line that carries the block past its limit, since the size is
    // tested only after a whole line has been added. A longer line just makes the array grow.
    bytBloque.reserve(kBloque + 4096);
    bool booResultado = true;
    const qsizetype lngLineas = p_Datos.count();
    for (qsizetype i = 1; i <= lngLineas; ++i) {
        if (!qv::trap(strTitulo, [&] {
                bytBloque += qv::codec::toAnsi(p_Datos.item(i).toString());
                // With three lines and p_booSinSaltoL True, CR LF follows the first and the second
                // but not the third; with False it follows all three.
                if (i < lngLineas || !p_booSinSaltoL)
                    bytBloque += "\r\n";
            }))
            booResultado = false;
        if (bytBloque.size() >= kBloque) {
            // A failed write returns at once, before the commit, unlike a line that could not be
            // converted, which only turns the result False.
            if (!fichero.write(bytBloque))
                return fallo(fichero.error());
            bytBloque.clear();
        }
    }
    // Writes what is left below the block limit. With no lines there is nothing to write, and the
    // commit alone follows.
    if (!bytBloque.isEmpty() && !fichero.write(bytBloque))
        return fallo(fichero.error());
    // Until this succeeds the destination keeps its old content, so it has to come after the last
    // write.
    if (!fichero.commit())
        return fallo(fichero.error());
    return booResultado;
}

} // namespace gesficdao
