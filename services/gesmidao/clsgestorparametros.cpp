// The parameters manager. Values come through the profile functions'
// 255-character buffer, so a value of 254 characters may be cut: a path
// that long is refused rather than opened under a name nobody gave.
#include "services/gesmidao/clsgestorparametros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/qlm_bas.h"
#include "common/qlm_col.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/printer/printsystem.h"
#include "platform/store/sqltext.h"
#include "services/gesmidao/frmcargarparametros.h"
#include "validation/orvix40/general.h"

#include <cmath>

namespace gesmidao {

namespace {

const QString kEstablecer = QStringLiteral("Establecer valor Parámetro");
const QString kCargarParametros = QStringLiteral("Cargar Parámetros");
const QString kSeccionKwe = QStringLiteral("Parametros");
const QString kErrorFichero = QStringLiteral("Error en Fichero de Parámetros. ");

// The parameters that name files, in the order their checks report them.
const QStringList kFicheros = {QStringLiteral("F_DATOS"), QStringLiteral("F_ERRORES"), QStringLiteral("F_INTERNET")};
// Parameters that booValidarParametros holds to a whole number from 0 to 99, whatever their
// TIPO_DATO says.
const QStringList kCopias = {QStringLiteral("COP_INT"), QStringLiteral("COP_ADM")};

// A column the row lacks reads as empty text and raises no error. A row without OBLIGATORIO, for
// instance, counts as optional.
QString campo(const RegistroBAS &p_Fila, const QString &p_strCampo)
{
    const QString *strValor = p_Fila.find(p_strCampo);
    return strValor ? *strValor : QString();
}

// Names the place of a fault by section and entry, which is what the user can look up in the
// parameters file, and not by the parameter's name.
QString enLaEntrada(const RegistroBAS &p_Fila)
{
    return QStringLiteral("la entrada '") + campo(p_Fila, QStringLiteral("ENTRADA_INI")) +
           QStringLiteral("' de la sección '") + campo(p_Fila, QStringLiteral("SECCION_INI")) + u'\'';
}

// What names the same file: the file itself where it exists (a link, ".."
// or another case reach it), the cleaned absolute path where it does not.
QString identidadFichero(const QString &p_strRuta)
{
    // Blanks around the path are dropped first, or the same file written with and without them
    // could pass for two.
    const QFileInfo info(qv::paths::resolve(p_strRuta.trimmed()));
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalFilePath gives an empty text for a file that does not exist, so two different
    // missing files would compare as equal without this second form.
    return QDir::cleanPath(info.absoluteFilePath());
}

// The folder of this library, where the dialog keeps its file.
QString carpetaBiblioteca()
{
    // The address of a static object lies inside this library's own image, which lets moduleFolder
    // find the library and not the program that loaded it. A variable on the stack would not
    // serve.
    static const int ancla = 0;
    return qv::sys::moduleFolder(&ancla);
}

} // namespace

clsGestorParametros::clsGestorParametros() : strCarpetaFicPar(carpetaBiblioteca()) {}

clsGestorParametros::~clsGestorParametros() = default;

// Changes the default in the loaded definition, not the parameter's present value. It has to come
// after booCargarConfiguracion, which discards the definitions, and before
// booCargar_FicParametros, which reads the defaults.
void clsGestorParametros::establecerDefecto(const QString &p_strValor, const QString &p_strNomClave)
{
    qv::trap(kEstablecer, [&] {
        QLM_COL::SustituirElementoConClave(m_colParametros.item(p_strNomClave), QStringLiteral("VALOR_DEFECTO"),
                                           p_strValor);
    });
}

// The key given decides which parameter changes; FicheroLOGDefecto does the same work under
// another name.
void clsGestorParametros::FicheroDatosDefecto(const QString &p_strValor, const QString &p_strNomClave)
{
    establecerDefecto(p_strValor, p_strNomClave);
}

void clsGestorParametros::FicheroLOGDefecto(const QString &p_strValor, const QString &p_strNomClave)
{
    establecerDefecto(p_strValor, p_strNomClave);
}

// A text that is no number leaves 0 after the trap, so the caller cannot tell it from a real 0 by
// the result.
qint32 clsGestorParametros::lngParametro(const QString &p_strNombre) const
{
    qint32 lngValor = 0;
    const QString strValor = strParametro(p_strNombre);
    qv::trap(QStringLiteral("lngParametro"), [&] { lngValor = qv::vb::CLng(qv::Variant(strValor)); });
    return lngValor;
}

void clsGestorParametros::setStrParametro(const QString &p_strNombre, const QString &p_strValor)
{
    // Removing and adding have a trap each, so that a failure to remove the old value does not
    // skip the adding of the new one.
    qv::trap(kEstablecer, [&] { colValoresParametros.remove(p_strNombre); });
    qv::trap(kEstablecer, [&] { colValoresParametros.add(p_strValor, p_strNombre); });
}

QString clsGestorParametros::strParametro(const QString &p_strNombre) const
{
    // KWE is not among the stored values: it is answered from the parameters file at each call.
    // booCargarConfiguracion refuses a parameter of that name, so the two cannot clash.
    if (qv::trimmedUpper(p_strNombre) == QLatin1String("KWE"))
        return BooKwe() ? QStringLiteral("S") : QStringLiteral("N");
    QString strValor;
    qv::trap(QStringLiteral("strParametro"), [&] { strValor = colValoresParametros.item(p_strNombre); });
    return strValor;
}

bool clsGestorParametros::BooKwe() const
{
    // The path is set by booCargar_FicParametros, so before a successful load there is no file to
    // ask.
    if (qv::vb::Trim(strFicheroParametros).isEmpty()) {
        qv::MsgBox(QStringLiteral("No se puede recupera Kwe antes de cargar el fichero de parámetros"), qv::vbOKOnly);
        return false;
    }
    // A missing entry reads as "N". Blanks and case do not matter: " s" counts as "S", and any
    // other text gives false.
    return qv::resultOrFalse([&] {
        return qv::trimmedUpper(orvix40::General::INI_strLeerString(strFicheroParametros, kSeccionKwe,
                                                                    QStringLiteral("KWE"), QStringLiteral("N"))) ==
               QLatin1String("S");
    });
}

QString clsGestorParametros::strParametroCont(qint16 p_intContador) const
{
    QString strValor;
    qv::trap(QStringLiteral("strParametro"), [&] {
        for (const RegistroBAS &fila : m_colParametros) {
            // SECUENCIA is held as text and compared as a number, so "007" matches 7. The first
            // row that matches answers; when none does, the result is an empty text without an
            // error.
            if (qv::vb::Val(campo(fila, QStringLiteral("SECUENCIA"))) == double(p_intContador)) {
                strValor = colValoresParametros.item(campo(fila, QStringLiteral("NOMBRE")));
                return;
            }
        }
    });
    return strValor;
}

// Loads the definitions, not the values: name, section, entry, type and default of each parameter.
// Their order by SECUENCIA is also the order in which the values are read and checked later, and
// so decides which fault is reported first.
bool clsGestorParametros::booCargarConfiguracion(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla)
{
    const QString strTitulo = QStringLiteral("Cargar Configuración");
    m_colParametros.clear();
    QString strSQL;
    if (!qv::trap(strTitulo, [&] {
            strSQL = QStringLiteral("SELECT * FROM ") + qv::store::sql::name(p_strTabla) +
                     QStringLiteral(" ORDER BY [SECUENCIA]");
        }))
        return false;
    const std::shared_ptr<ListaRegistros> filas = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString());
    if (!filas) {
        qv::MsgBox(QStringLiteral("Error al cargar la lista de parámetros."), qv::vbOKOnly);
        return false;
    }
    bool booResultado = true;
    // A refused row makes the result false, but the remaining rows are still loaded.
    for (const RegistroBAS &fila : std::as_const(*filas)) {
        const QString strNombre = campo(fila, QStringLiteral("NOMBRE"));
        if (qv::trimmedUpper(strNombre) == QLatin1String("KWE")) {
            qv::MsgBox(QStringLiteral("No se puede utilizar KWE como parametro"), qv::vbOKOnly);
            booResultado = false;
            continue;
        }
        if (!qv::trap(strTitulo, [&] { m_colParametros.add(fila, strNombre); }))
            booResultado = false;
    }
    return booResultado;
}

// Fills the values from a file or, when no path is given, from the file the dialog names. The
// definitions must be loaded before, because the loop runs over them: with none it succeeds and
// stores nothing.
bool clsGestorParametros::booCargar_FicParametros(const QString &p_strFichero, bool &p_booAceptado, bool p_booValDef)
{
    p_booAceptado = true;
    // Cleared before anything can fail, so a failed load does not leave the values of an earlier
    // file in use.
    colValoresParametros.clear();
    QString strFichero = p_strFichero;
    if (p_strFichero.isEmpty()) {
        if (!booPantalla) {
            qv::MsgBox(QStringLiteral("Sin fichero de parámetros hay que indicarlos en una ventana, y no hay pantalla "
                                      "donde mostrarla."),
                       qv::vbExclamation, kCargarParametros);
            return false;
        }
        frmCargarParametros frm(strCarpetaFicPar);
        frm.booValdef = p_booValDef;
        frm.colPlantillaForm = m_colParametros;
        if (!frm.booCrearControles())
            return false;
        frm.exec();
        // The dialog's answer is passed on and the load continues whatever it is, so a caller has
        // to look at p_booAceptado as well as at the result.
        p_booAceptado = frm.booAceptar;
        strFichero = frm.strFicheroINI();
    }

    return qv::trap(kCargarParametros, [&] {
        // A file that is there must be read: the profile functions would
        // give every default for one they cannot read.
        const QString strReal = qv::profile::resolveFile(strFichero);
        const QFileInfo info(strReal);
        // A file that does not exist is no error: each parameter then takes its default. A folder
        // under that name is refused.
        if (info.exists()) {
            if (!info.isFile())
                throw qv::VbError::pathFileAccess();
            QFile fichero(strReal);
            // Opened just to prove that it can be read; it closes again at the end of this block,
            // before the values are asked for.
            if (!fichero.open(QIODevice::ReadOnly))
                throw qv::VbError::permissionDenied();
        }
        // Set after the checks, so a refused file leaves BooKwe reading the one accepted before.
        strFicheroParametros = strFichero;
        const bool booHayImpresoras = !qv::printer::installedPrinters().isEmpty();
        for (const RegistroBAS &fila : std::as_const(m_colParametros)) {
            QString strDefecto = campo(fila, QStringLiteral("VALOR_DEFECTO"));
            // The mark stands for the default printer at the time of the load. With no printer
            // installed it becomes an empty text, so the mark itself does not end up as a printer
            // name.
            if (qv::trimmedUpper(strDefecto) == QLatin1String("$(PRINTER)"))
                strDefecto = booHayImpresoras ? qv::printer::defaultPrinter() : QString();
            QString strValor =
                orvix40::General::INI_strLeerString(strFichero, campo(fila, QStringLiteral("SECCION_INI")),
                                                    campo(fila, QStringLiteral("ENTRADA_INI")), strDefecto);
            // An entry that is present with nothing after its equals sign also takes the default,
            // just like one that is absent.
            if (strValor.isEmpty())
                strValor = strDefecto;
            colValoresParametros.add(strValor, campo(fila, QStringLiteral("NOMBRE")));
        }
    });
}

bool clsGestorParametros::booCargar_FicParametros(const QStringList &p_Argumentos, bool &p_booAceptado,
                                                  bool p_booValDef)
{
    // A path with blanks passed without quotes arrives as several arguments, and the first piece
    // alone would name another file. The flag and the values are set as in the other overload, so
    // the caller finds the same state after either failure.
    if (p_Argumentos.size() > 1) {
        p_booAceptado = true;
        colValoresParametros.clear();
        qv::MsgBox(
            QStringLiteral("Se espera un único argumento, la ruta del fichero de parámetros, y se han recibido ") +
                QString::number(p_Argumentos.size()) + u'.',
            qv::vbExclamation, kCargarParametros);
        return false;
    }
    // With no argument this gives an empty text, which sends the other overload to the dialog.
    QString strFichero = p_Argumentos.value(0);
    // A relative path is taken from the current folder. The empty text is left alone, since it
    // would turn into the folder itself and the dialog would not be shown.
    if (!strFichero.isEmpty() && QFileInfo(strFichero).isRelative())
        strFichero = QDir::current().absoluteFilePath(strFichero);
    return booCargar_FicParametros(strFichero, p_booAceptado, p_booValDef);
}

// Checks each parameter by itself in the order of the definitions, then the files against each
// other. The first fault ends the work, with its message in p_strError.
bool clsGestorParametros::booValidarParametros(QString &p_strError) const
{
    p_strError.clear();
    // Looks the value up with find, so a parameter without a stored value reads as empty and does
    // not raise an error as item would.
    auto valor = [&](const QString &p_strNombre) {
        const QString *strValor = colValoresParametros.find(p_strNombre);
        return strValor ? *strValor : QString();
    };
    for (const RegistroBAS &fila : m_colParametros) {
        // A return inside the lambda ends the checks of this row alone; the test of p_strError
        // after it is what ends the loop.
        qv::trapSilently([&] {
            const QString strNombre = campo(fila, QStringLiteral("NOMBRE"));
            const QString strValor = valor(strNombre);
            const QString strTipo = qv::trimmedUpper(campo(fila, QStringLiteral("TIPO_DATO")));
            const bool booObligatorio = campo(fila, QStringLiteral("OBLIGATORIO")) == QLatin1String("S");
            // A type other than NUM and TXT has no check of its own here, but the tests on copies
            // and path length below still apply.
            if (strTipo == QLatin1String("NUM")) {
                if (!strValor.isEmpty() && !qv::vb::IsNumeric(qv::Variant(strValor))) {
                    p_strError = kErrorFichero + QStringLiteral("No hay un dato numérico en ") + enLaEntrada(fila);
                    return;
                }
                // A mandatory number has to be above 0, so "0" and "-3" are refused. An optional
                // one may be empty or hold either of them.
                if (booObligatorio && (strValor.isEmpty() || qv::vb::CDbl(qv::Variant(strValor)) <= 0)) {
                    p_strError = kErrorFichero + QStringLiteral("Se espera un valor numérico mayor que 0 en ") +
                                 enLaEntrada(fila);
                    return;
                }
            } else if (strTipo == QLatin1String("TXT")) {
                if (booObligatorio && strValor.isEmpty()) {
                    p_strError = kErrorFichero + QStringLiteral("Se espera un valor en ") + enLaEntrada(fila);
                    return;
                }
            }
            // A number of copies is a whole number the printer can be asked
            // for: a file of 1e9 copies would print without end.
            if (kCopias.contains(strNombre, Qt::CaseInsensitive)) {
                // An empty value counts as 0 copies. CDbl is reached just for a text already known
                // to be numeric.
                const bool booNumero = strValor.isEmpty() || qv::vb::IsNumeric(qv::Variant(strValor));
                const double dblCopias = booNumero && !strValor.isEmpty() ? qv::vb::CDbl(qv::Variant(strValor)) : 0;
                // The comparison with floor refuses fractions: 2.5 differs from 2. The limits
                // themselves pass, so 0 and 99 are accepted and 100 is not.
                if (!booNumero || dblCopias < 0 || dblCopias > 99 || dblCopias != std::floor(dblCopias)) {
                    p_strError = kErrorFichero + QStringLiteral("Se espera un número de copias de 0 a 99 en ") +
                                 enLaEntrada(fila);
                    return;
                }
            }
            // A path of exactly the limit is refused too, because it cannot be told from a longer
            // one that was cut there.
            if (kFicheros.contains(strNombre, Qt::CaseInsensitive) && strValor.size() >= kLongitudMaxima) {
                p_strError = kErrorFichero + QStringLiteral("La ruta de ") + enLaEntrada(fila) +
                             QStringLiteral(" es demasiado larga: no puede tener ") + QString::number(kLongitudMaxima) +
                             QStringLiteral(" caracteres o más");
                return;
            }
        });
        if (!p_strError.isEmpty())
            return false;
    }

    return booValidarFicheros(p_strError);
}

bool clsGestorParametros::booValidarFicheros(QString &p_strError) const
{
    p_strError.clear();
    auto valor = [&](const QString &p_strNombre) {
        const QString *strValor = colValoresParametros.find(p_strNombre);
        return strValor ? *strValor : QString();
    };
    // The data file, the error file (emptied at the start) and the filing
    // file (replaced at the end) must be three files, and none of them the
    // parameters file or a copy the run leaves in its folder, or the run
    // destroys its own input; a path that may have been cut names another.
    qv::trapSilently([&] {
        QList<std::pair<const RegistroBAS *, QString>> ficheros;
        for (const QString &strNombre : kFicheros) {
            // The pointer to the definition is kept in the list below for the messages. It stays
            // good because nothing here changes the definitions.
            const RegistroBAS *fila = m_colParametros.find(strNombre);
            const QString strValor = valor(strNombre);
            if (fila && strValor.size() >= kLongitudMaxima) {
                p_strError = kErrorFichero + QStringLiteral("La ruta de ") + enLaEntrada(*fila) +
                             QStringLiteral(" es demasiado larga: no puede tener ") + QString::number(kLongitudMaxima) +
                             QStringLiteral(" caracteres o más");
                return;
            }
            // Blank paths stay out of the comparison, or two parameters left empty would be
            // reported as the same file.
            if (fila && !qv::vb::Trim(strValor).isEmpty())
                ficheros.append({fila, identidadFichero(strValor)});
        }
        // A copy, so that the parameters file can be put in front without changing the member.
        QStringList propios = colFicherosPropios;
        if (!qv::vb::Trim(strFicheroParametros).isEmpty())
            propios.prepend(strFicheroParametros);
        for (qsizetype i = 0; i < ficheros.size() && p_strError.isEmpty(); ++i) {
            // Comparing with the earlier files alone meets each pair once: for three files, 1 with
            // 0, then 2 with 0 and 2 with 1. The message names the earlier entry first.
            for (qsizetype j = 0; j < i; ++j) {
                if (ficheros[i].second == ficheros[j].second) {
                    p_strError = kErrorFichero + QStringLiteral("El mismo fichero está en ") +
                                 enLaEntrada(*ficheros[j].first) + QStringLiteral(" y en ") +
                                 enLaEntrada(*ficheros[i].first);
                    return;
                }
            }
            for (const QString &strPropio : std::as_const(propios)) {
                // Both sides go through identidadFichero, so one of the program's own files is
                // recognised under another spelling of its path as well.
                if (ficheros[i].second == identidadFichero(strPropio)) {
                    p_strError = kErrorFichero + QStringLiteral("El fichero de ") + enLaEntrada(*ficheros[i].first) +
                                 QStringLiteral(" es un fichero del propio programa ('") + strPropio +
                                 QStringLiteral("')");
                    return;
                }
            }
        }
    });
    // The message is the result: an empty text means that no clash was found.
    return p_strError.isEmpty();
}

} // namespace gesmidao
