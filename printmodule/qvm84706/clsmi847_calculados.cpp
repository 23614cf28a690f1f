// The values of a return that the data file does not carry (the version,
// the stamp, the barcode's header, the printed literals, the account in its
// printed forms, the filing file's result and payment), and the barcode
// data record with its images.
#include <QDate>
#include <QFile>

#include <optional>

#include "common/funcconversionycolecciones.h"
#include "common/qlm_fic.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/safewrite.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "printmodule/gesdllext/clspdf.h"
#include "printmodule/qvm84706/clsdeclaracion847.h"
#include "printmodule/qvm84706/clsmi847.h"

#include <optional>
#include "printmodule/qvm84706/clsreferencia.h"
#include "printmodule/qvm84706/objetos.h"
#include "records/gesficdao/clsformato.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "records/gesficdao/clstabla.h"
#include "services/gesmidao/clsgestormensajes.h"
#include "services/gesmidao/clsgestorparametros.h"

namespace qvm84706 {

namespace fc = FuncConversionYColecciones;
using qv::Currency;

namespace {

// Reads and writes a return's properties through the object manager; the
// manager reports a refused read or write itself.
struct Propiedades
{
    // Both references are borrowed from the caller, so an instance must not outlive the manager or
    // the collection.
    gesodao::clsgestorObjetos &objetos;
    colObjetosMEM &valores;

    // The caller names the result's type, as in leer<qint32>. The object asked for must be in the
    // collection, because its item is dereferenced here.
    template <class T> T leer(const QString &p_strObjeto, const char *p_strPropiedad) const
    {
        // Starts as T's empty value, which is what the caller gets where the read fills nothing
        // in.
        T valor{};
        objetos.RecuperarValor(p_strObjeto, QString::fromLatin1(p_strPropiedad), valor, *valores.item(p_strObjeto));
        return valor;
    }
    QString texto(const QString &p_strObjeto, const char *p_strPropiedad) const
    {
        return leer<QString>(p_strObjeto, p_strPropiedad);
    }
    void poner(const QString &p_strObjeto, const char *p_strPropiedad, const qv::Variant &p_valor) const
    {
        objetos.AsignarValor(p_strObjeto, QString::fromLatin1(p_strPropiedad), p_valor, *valores.item(p_strObjeto));
    }
};

} // namespace

// Works the values out one step at a time, each in a trap of its own, so that a step that fails
// still lets the others run; the result is true only if no step failed. The order matters: later
// steps read locals and properties that earlier ones set, such as the total, the account flags and
// the period's literal.
bool clsMI847::booObtenerValoresCalculados(colObjetosMEM &p_colValores, bool p_booInternet, bool p_booKWE)
{
    bool booFallo = false;
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(QStringLiteral("Obtener Valores Calculados"), p_Paso))
            booFallo = true;
    };
    const Propiedades v{*clsGestorObjetos, p_colValores};
    const QString strIdioma = clsGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    const auto mensaje = [&](const char *p_strCodigo) {
        return clsGestorMensajes->strMensaje(QString::fromLatin1(p_strCodigo), QStringLiteral("MEN"), strIdioma);
    };

    // These locals carry results from one step to the next. A step that fails or is skipped leaves
    // their empty values: a total that could not be read counts as nothing to pay.
    Currency curTotal;
    bool booPagar = false;
    QString strSello;
    QString strImporte, strTipoResultado;
    bool booDomiciliado = false, booPagarSinDomiciliar = false;
    QString strEntidad, strSucursal, strDC, strCuenta;
    auto referencia = std::make_unique<clsReferencia>();

    paso([&] { v.poner(kOtros, "VERSION", strObtenerVersion(*clsGestorParametros, QStringLiteral("2006"))); });
    paso([&] { v.poner(kOtros, "EJER_PREIMP", QStringLiteral("2006").mid(2, 2)); });
    paso([&] { curTotal = v.leer<Currency>(kDec847, "GP10_TOTAL"); });
    paso([&] {
        // Kept in a local as well, because the filing step below writes the same stamp to
        // XML_SELLOHOJA.
        strSello = referencia->strValor();
        v.poner(kDec847, "SELLO", strSello);
    });
    // Strictly above zero: a total of zero is handled like a negative one, as nothing to pay.
    booPagar = curTotal > Currency();
    // D when there is nothing to pay, whatever the run; with something to pay, R in a filing run
    // and F in any other.
    paso([&] {
        v.poner(kOtros, "PDF_TIPO_ENTRADA",
                !booPagar       ? QStringLiteral("D")
                : p_booInternet ? QStringLiteral("R")
                                : QStringLiteral("F"));
    });
    // The date is read once, so the eight-digit and the six-digit form cannot fall on different
    // days when a run crosses midnight.
    const QDate hoy = QDate::currentDate();
    paso([&] { v.poner(kOtros, "PDF_FEC_INGRESO_8", hoy.toString(QStringLiteral("yyyyMMdd"))); });
    paso([&] { v.poner(kOtros, "PDF_FEC_INGRESO_6", hoy.toString(QStringLiteral("yyMMdd"))); });
    paso([&] { v.poner(kOtros, "PDF_RESULTADO", curTotal); });
    paso([&] { v.poner(kOtros, "PDF_TIPO_OPERACION", booPagar ? QStringLiteral("3") : QStringLiteral("1")); });
    paso([&] { v.poner(kOtros, "PDF_ORIGEN_PDF", p_booKWE ? QStringLiteral("1") : QStringLiteral("2")); });
    paso([&] { v.poner(kOtros, "PDF_ORIGEN_GRAB", p_booInternet ? QStringLiteral("2") : QStringLiteral("1")); });
    // Only a C, in either case and with or without blanks around it, is taken over from the
    // parameter; any other origin, an empty one included, becomes I.
    paso([&] {
        const QString strOrigen = clsGestorParametros->strParametro(QStringLiteral("TIPO_ORIGEN")).toUpper();
        v.poner(kOtros, "ETIQUETA", qv::vb::Trim(strOrigen) == u"C" ? strOrigen : QStringLiteral("I"));
    });
    paso([&] { v.poner(kOtros, "DAT_PDF", p_booInternet ? QString() : QStringLiteral("P")); });
    paso([&] { v.poner(kOtros, "LEIDO_PDF", p_booInternet ? QString() : QStringLiteral("S")); });
    paso([&] {
        // Padding to four digits first makes the two characters from position 2 the last two
        // digits of the year: 2006 gives 06, and a year held as 6 becomes 0006 and gives 06 too.
        const QString strEjercicio =
            qv::vb::Format(qv::Variant(v.leer<qint32>(kDec847, "EJERCICIO")), QStringLiteral("0000"));
        v.poner(kOtros, "PDF_EJERCICIO_GB", strEjercicio.mid(2, 2));
    });
    paso([&] { v.poner(kOtros, "PDF_CAJA", p_booInternet ? QStringLiteral("INTERNET") : QString()); });
    // Splits the number into its first digit and the rest. 8613 gives 8, 613, 613 for the XML and
    // 8613 whole; 8 gives 8, an empty rest, 0 for the XML and 8 whole. Zero or a negative number
    // leaves the texts empty and the XML rest at 0.
    paso([&] {
        const qint32 e = v.leer<qint32>(kDeclarante, "EPIGRAFE");
        QString strClave, strResto, strRestoXML = QStringLiteral("0"), strTodo;
        if (e > 0) {
            strTodo = QString::number(e);
            strClave = strTodo.left(1);
            if (strTodo.size() > 1) {
                strResto = strTodo.mid(1);
                strRestoXML = strResto;
            }
        }
        v.poner(kOtros, "AP_EPI_CLAVE", strClave);
        v.poner(kOtros, "AP_EPI_RESTO", strResto);
        v.poner(kOtros, "AP_EPI_RESTO_XML", strRestoXML);
        v.poner(kOtros, "AP_EPI_TODO", strTodo);
    });
    // The telephone as a number, so an empty text has to become 0. IMP_TELEFONO further down keeps
    // the text itself for printing.
    paso([&] {
        const QString strTelefono = v.texto(kDeclarante, "TELEFONO");
        v.poner(kOtros, "TELEFONO_PDF",
                strTelefono.isEmpty() ? qint32(0) : qv::vb::roundToLong(qv::vb::Val(strTelefono)));
    });
    paso([&] {
        v.poner(kDec847, "IMP_FECHA",
                v.texto(kDec847, "DIA") + u' ' + v.texto(kDec847, "MES") + u' ' + v.texto(kDec847, "ANYO"));
    });
    // Periods 1 to 4 take their literal from messages 150 to 153 in the run's language. Any other
    // value, such as an empty period, which counts as 0, has no message and gives sixteen dashes.
    // The XML data further down copies this literal, so this step must come first.
    paso([&] {
        QString strLiteral;
        const double dblPeriodo = qv::vb::Val(v.texto(kDec847, "PERIODO"));
        const char *strCodigo = dblPeriodo == 1   ? "150"
                                : dblPeriodo == 2 ? "151"
                                : dblPeriodo == 3 ? "152"
                                : dblPeriodo == 4 ? "153"
                                                  : nullptr;
        if (!strCodigo)
            strLiteral = QString(16, u'-');
        if (qv::vb::Trim(strLiteral).isEmpty() && strCodigo)
            strLiteral = mensaje(strCodigo);
        v.poner(kOtros, "IMP_LIT_PERIODO", strLiteral);
    });
    paso([&] {
        QString strLiteral;
        if (v.leer<bool>(kOtros, "APLAZAM"))
            strLiteral = mensaje("204");
        // Tested second on purpose of order: when both flags are set, message 205 replaces 204.
        if (v.leer<bool>(kOtros, "DEUDA"))
            strLiteral = mensaje("205");
        v.poner(kOtros, "IMP_LIT_APLA_DEUDA", strLiteral);
    });
    paso([&] {
        v.poner(kOtros, "IMP_LIT_COMPLEMENTARIA",
                v.leer<bool>(kOtros, "COMPLEM") ? QStringLiteral("COMPLEMENTARIA") : QString());
    });
    // A telephone whose numeric value is zero, an empty one included, prints as blank rather than
    // as a zero; any other prints as it was typed.
    paso([&] {
        const QString strTelefono = v.texto(kDeclarante, "TELEFONO");
        v.poner(kOtros, "IMP_TELEFONO", qv::vb::Val(strTelefono) == 0 ? QString() : strTelefono);
    });
    // The return's own language must be exactly C or E. Anything else, a lower-case letter
    // included, is replaced by C in the object itself, so later readers meet only these two.
    paso([&] {
        const QString strIdiomaDeclaracion = v.texto(kDec847, "IDIOMA");
        if (strIdiomaDeclaracion != u"C" && strIdiomaDeclaracion != u"E")
            v.poner(kDec847, "IDIOMA", QStringLiteral("C"));
    });
    // Eight zeros, two blanks and ten zeros: what CUENTA_COMPLETA holds whenever no account is
    // used, in other runs as well as in a filing run without a direct debit.
    const QString strCuentaVacia = QStringLiteral("00000000  0000000000");
    // Settles the result, the way of paying and the account together, since each depends on the
    // one before. Outside filing runs it only blanks the account and leaves early, so strImporte,
    // strTipoResultado and both payment flags keep their empty values for the steps after it.
    paso([&] {
        if (!p_booInternet) {
            for (const char *p : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"})
                v.poner(kDeclarante, p, QString());
            v.poner(kOtros, "CUENTA_COMPLETA", strCuentaVacia);
            v.poner(kOtros, "DOMIC_PDF", QStringLiteral("0"));
            return;
        }
        v.poner(kOtros, "XML_ELEM",
                v.texto(kDeclarante, "LETRA") + u' ' + v.texto(kDeclarante, "PISO") + u' ' +
                    v.texto(kDeclarante, "MANO"));
        v.poner(kXmlimp, "XML_IDIOMA", QStringLiteral("B"));
        v.poner(kXmlimp, "XML_SELLOHOJA", strSello);
        clsGestorObjetos->booAsignarVariablesXML(kXmlimp, intNumeroDeclaracionProceso, *p_colValores.item(kXmlimp));
        // The four parts are read before the branches below overwrite or blank them in the object;
        // the locals keep the text as read.
        strEntidad = v.texto(kDeclarante, "ENTIDAD");
        strSucursal = v.texto(kDeclarante, "SUCURSAL");
        strDC = v.texto(kDeclarante, "DC");
        strCuenta = v.texto(kDeclarante, "CUENTA");
        // One part with a value other than zero is enough for the account to count as given; an
        // account that is empty or all zeros is none.
        booDomiciliado =
            qv::vb::Val(strEntidad) + qv::vb::Val(strSucursal) + qv::vb::Val(strDC) + qv::vb::Val(strCuenta) > 0;
        // The pair of codes for result and payment: 3 and 2 when there is something to pay by
        // direct debit, 3 and 1 when there is something to pay without an account, 2 and 3 when
        // there is nothing to pay.
        qint32 lngResultado = 0, lngPago = 0;
        if (booPagar) {
            strTipoResultado = QStringLiteral("I");
            lngResultado = 3;
            if (booDomiciliado) {
                lngPago = 2;
            } else {
                lngPago = 1;
                booPagarSinDomiciliar = true;
            }
        } else {
            lngResultado = 2;
            lngPago = 3;
            // With nothing to pay, an account that was given is dropped: the branch below then
            // blanks it like a missing one.
            booDomiciliado = false;
        }
        // The formatted total also leaves this step through strImporte, from which XML_RESULTADO
        // is written further down.
        strImporte = fc::strCurrencyMEM_PAN(curTotal, true, 2, true);
        v.poner(kOtros, "XML_RDO_XML", lngResultado);
        v.poner(kOtros, "XML_FP_XML", lngPago);
        v.poner(kOtros, "XML_IMP_TOT", strImporte);
        if (booDomiciliado) {
            QStringList colPartes;
            // The order of the pairs is the order of the joined account, so it must stay entity,
            // branch, DC, account.
            for (const auto &[p, s] : {std::pair{"ENTIDAD", &strEntidad}, std::pair{"SUCURSAL", &strSucursal},
                                       std::pair{"DC", &strDC}, std::pair{"CUENTA", &strCuenta}}) {
                // The property's own length gives the number of zeros in the format: with a length
                // of 4, a part 49 becomes 0049. A negative length is taken as zero, so the mask is
                // never asked for a negative size.
                const qint32 lngLongitud = clsGestorObjetos->lngNumero(kDeclarante, QString::fromLatin1(p));
                const QString strRelleno = qv::vb::Format(qv::Variant(*s), QString(qMax(lngLongitud, 0), u'0'));
                v.poner(kDeclarante, p, strRelleno);
                colPartes << strRelleno;
            }
            // The same padded parts in two forms: with dashes for PIE_PAG and run together for
            // CUENTA_COMPLETA. Parts 0049 and 0001 begin as 0049-0001 in the first and 00490001 in
            // the second.
            v.poner(kOtros, "PIE_PAG", colPartes.join(u'-'));
            v.poner(kOtros, "CUENTA_COMPLETA", colPartes.join(QString()));
            v.poner(kOtros, "DOMIC_PDF", QStringLiteral("1"));
        } else {
            // Blanked in the declarant itself, so what is collected from the object afterwards
            // shows no account either.
            for (const char *p : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"})
                v.poner(kDeclarante, p, QString());
            v.poner(kOtros, "CUENTA_COMPLETA", strCuentaVacia);
            v.poner(kOtros, "DOMIC_PDF", QStringLiteral("0"));
        }
    });
    // Three outcomes: the account as it was read, without the padding zeros, for a direct debit;
    // message 156 for a payment without one; and no write at all when there is nothing to pay or
    // the run is not a filing run.
    paso([&] {
        if (booDomiciliado)
            v.poner(kXmlimp, "XML_FORMA_PAGO", strEntidad + u'-' + strSucursal + u'-' + strDC + u'-' + strCuenta);
        else if (booPagarSinDomiciliar)
            v.poner(kXmlimp, "XML_FORMA_PAGO", mensaje("156"));
    });
    paso([&] { v.poner(kXmlimp, "XML_MODELO", v.texto(kDec847, "MODELO")); });
    paso([&] { v.poner(kXmlimp, "XML_EJERCICIO", v.leer<qint32>(kDec847, "EJERCICIO")); });
    // Takes the literal from the object, not the period's code, so returns are later compared by
    // this text; the code's first character goes to XML_COD_PERIODO.
    paso([&] { v.poner(kXmlimp, "XML_PERIODO", v.texto(kOtros, "IMP_LIT_PERIODO")); });
    paso([&] { v.poner(kXmlimp, "XML_NIF", v.texto(kDeclarante, "NIF")); });
    paso([&] { v.poner(kXmlimp, "XML_NOMBRE", v.texto(kDeclarante, "NOMBRE")); });
    paso([&] { v.poner(kXmlimp, "XML_COD_PERIODO", v.texto(kDec847, "PERIODO").left(1)); });
    // Built from the two properties written just above, so it must follow them: model 847 and year
    // 2006 give TAZ84706.
    paso([&] {
        const QString strEjercicio = QString::number(v.leer<qint32>(kXmlimp, "XML_EJERCICIO"));
        v.poner(kXmlimp, "XML_ORIGEN", QStringLiteral("TAZ") + v.texto(kXmlimp, "XML_MODELO") + strEjercicio.right(2));
    });
    // Empty outside filing runs, because only the filing step fills strImporte.
    paso([&] { v.poner(kXmlimp, "XML_RESULTADO", strImporte); });
    paso([&] { v.poner(kXmlimp, "XML_TIPO_RESULTADO", strTipoResultado); });
    referencia.reset();
    return !booFallo;
}

// Takes the barcode out of what is collected from now on: the name is blanked even where the file
// stays. Calling it again does no harm, since an empty name removes nothing. Its errors are
// swallowed, so callers get no sign that a file could not be removed.
void clsMI847::EliminarImagenCodigo(colObjetosMEM &p_colValores)
{
    qv::trapSilently([&] {
        QString strImagen;
        clsGestorObjetos->RecuperarValor(kOtros, QStringLiteral("PDF_BMP_01"), strImagen, *p_colValores.item(kOtros));
        // The run's encoder keeps its images for the next return to write
        // over; only this return's own go.
        if (!strImagen.isEmpty() && m_colImagenes.contains(strImagen))
            QFile::remove(strImagen);
        clsGestorObjetos->AsignarValor(kOtros, QStringLiteral("PDF_BMP_01"), QString(), *p_colValores.item(kOtros));
    });
}

// Builds the barcode record, adds it to p_colPDF under key 1, has it encoded and leaves the
// image's path in PDF_BMP_01 for the pages. The record is added before the encoder runs, so after
// a false result p_colPDF may already hold it; callers must go by the result.
bool clsMI847::booObtenerFicheroPDF(colObjetosMEM &p_colDEC_Valores, bool p_booInternet, bool, qv::Collection &p_colPDF,
                                    ListaErrores &p_colErrores, const QString &p_strReferencia)
{
    bool booFallo = false;
    const QString strTitulo = QStringLiteral("Obtener Fichero PDF");
    qv::Collection colDatos;
    if (!qv::trap(strTitulo, [&] {
            // The record takes a few of the objects' values: only those are
            // worked out (all of them without its format, which then fails).
            const QString strFormato = QStringLiteral("PDF847");
            // Without a run's state, a local one serves this call and goes with it. With one, the
            // counters, the plan and the open copy are kept from one return to the next.
            EstadoCodigo estadoPropio;
            EstadoCodigo &estado = EstadoCodigoRun ? *EstadoCodigoRun : estadoPropio;
            const auto &colFormatos = std::as_const(*clsProcesadorPDF).colFormatos();
            const auto *formato = colFormatos.find(strFormato);
            // The format is gone through once per state. A build that throws midway leaves the
            // flag unset, so the next return starts over, and emplace drops the half-filled set.
            if (!estado.booContadoresLeidos) {
                if (formato && *formato) {
                    auto &colContadores = estado.colContadores.emplace();
                    // An element may bring a field, a table or both, so the two are tested
                    // separately; a table contributes the counters of its own fields.
                    for (const gesficdao::ElementoFormato &e : (*formato)->colCampos()) {
                        if (e.campo)
                            colContadores.insert(e.campo->lngContador());
                        if (e.tabla)
                            for (const auto &c : e.tabla->campos())
                                if (c)
                                    colContadores.insert(c->lngContador());
                    }
                    estado.planRegistro = clsDeclaracion847::planRegistro(*clsGestorObjetos, *formato, colContadores);
                }
                // Set even when the format was not found: the search is not repeated, and the
                // empty plan and counters send the record through the collection below.
                estado.booContadoresLeidos = true;
            }
            // Straight from the objects where the plan holds; otherwise, or
            // where that build would show a box, through the collection.
            QString strRegistro;
            // The tests run in this order because the last one dereferences the plan and the
            // format that the earlier ones check.
            if (!estado.planRegistro || !formato || !*formato ||
                !clsDeclaracion847::booRegistroDirecto(*estado.planRegistro, *clsGestorObjetos, **formato,
                                                       p_colDEC_Valores, strRegistro)) {
                if (!clsDeclaracion847().booObtenerMAC_FIC(*clsGestorObjetos, p_colDEC_Valores, colDatos,
                                                           estado.colContadores ? &*estado.colContadores : nullptr)) {
                    // The return only leaves the lambda, and the trap sees no error in it, so the
                    // flag has to carry the failure out.
                    booFallo = true;
                    return;
                }
                strRegistro = clsProcesadorPDF->strMAC_FTO(strFormato, colDatos);
            }
            // Converted before it is stored, so the record in p_colPDF and the bytes given to the
            // encoder are the same text.
            if (!p_booInternet)
                strRegistro = strConvertir_Cadena_HOST_OEM(strRegistro);
            p_colPDF.add(strRegistro, QStringLiteral("1"));
            // A copy without its barcode must not go out as if it had one.
            if (strRegistro.isEmpty()) {
                booFallo = true;
                return;
            }
            // The barcode data, one line, goes to the encoder in memory; its
            // copy in the program's folder, which nothing reads, is written
            // once without a sync (a copy lost in a crash loses nothing).
            const QByteArray bytLinea = qv::codec::toAnsi(strRegistro) + "\r\n";
            {
                // Written over the last return's copy, which keeps its file,
                // through the descriptor that wrote it.
                if (estado.strCopia.isEmpty())
                    estado.strCopia = qv::paths::resolve(
                        QLM_FIC::strComponerRuta(m_Entorno.strCarpetaPrograma, QStringLiteral("KWEPDF.TXT")));
                // True once the line is written and committed. It is tried a second time only if
                // the first try fails and the old name could be removed; failing both times does
                // not fail the return, whose barcode is made from memory.
                const auto escribir = [&] {
                    if (!estado.escritorCopia) {
                        estado.escritorCopia = std::make_unique<qv::safewrite::FileWriter>(
                            estado.strCopia, qv::safewrite::FileWriter::Mode::Scratch);
                        estado.escritorCopia->setKeepOpen(true);
                    }
                    qv::safewrite::FileWriter &f = *estado.escritorCopia;
                    if (f.open() && f.write(bytLinea) && f.commit())
                        return true;
                    estado.escritorCopia.reset(); // the next write opens the name anew
                    return false;
                };
                // Anything but a file of ours at the name (a link) is
                // replaced, never written through.
                if (!escribir() && QFile::remove(estado.strCopia))
                    (void)escribir();
            }
            // Declared outside the expression so that an encoder of this call's own lives as long
            // as the reference to it; it is built only when the run has none.
            std::optional<gesdllext::clsPDF> pdfPropio;
            gesdllext::clsPDF &pdf = clsPDFRun ? *clsPDFRun : pdfPropio.emplace();
            // The pages read the image after this method has ended, so the encoder must leave its
            // files; EliminarImagenCodigo removes those noted as this return's own.
            pdf.setBooBorrarBMPsCreados(false);
            // The run's one encoder writes each return's image over the last
            // one's, which its printing has read.
            pdf.setBooReutilizarImagenes(clsPDFRun != nullptr);
            // One block means one image, which is why EliminarImagenCodigo deals with PDF_BMP_01
            // alone.
            pdf.setIntNum_Maximo_Bloques(1);
            pdf.setIntFormato(24);
            pdf.setBytOrigen(bytLinea);
            bool booRC = true;
            if (!pdf.booGenerar(booRC)) {
                booFallo = true;
                return;
            }
            // Blocks are counted from 1 and the number is padded to two digits, so the first image
            // goes to PDF_BMP_01.
            for (qint16 i = 1; i <= pdf.intNum_Bloques(); ++i) {
                const QString strImagen = pdf.strNF_Bloque(i).toString();
                // Only images made by an encoder of this call's own are noted for removal; those
                // of the run's encoder are left for it to write over.
                if (!clsPDFRun)
                    m_colImagenes << strImagen;
                clsGestorObjetos->AsignarValor(kOtros, QStringLiteral("PDF_BMP_%1").arg(i, 2, 10, QChar(u'0')),
                                               strImagen, *p_colDEC_Valores.item(kOtros));
            }
        }))
        booFallo = true;
    // Whatever went wrong, the return gets a single entry, code 171, under its own reference.
    if (booFallo)
        Registrar(p_colErrores, QStringLiteral("171"), QStringLiteral("GRV"),
                  strMensaje(QStringLiteral("171"), QStringLiteral("GRV")), p_strReferencia);
    return !booFallo;
}

} // namespace qvm84706
