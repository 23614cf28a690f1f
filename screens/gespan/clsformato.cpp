// Flag columns read "S"/"X" as True and "N" or nothing as False, anything
// else as the language reads a Boolean or a number (a text that is neither is
// False); number columns are read as the data base form of an integer.
#include "screens/gespan/clsformato.h"

#include "common/funcconversionycolecciones.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gespan {

namespace {

bool flag(const QString &p_strTexto)
{
    const QString strTexto = qv::trimmedUpper(p_strTexto);
    if (strTexto == QLatin1String("S") || strTexto == QLatin1String("X"))
        return true;
    if (strTexto.isEmpty() || strTexto == QLatin1String("N"))
        return false;
    bool booValor = false;
    // CBool sees only what the tests above left over: "0" gives False and "1" True. A text it
    // cannot convert raises, and the silent trap leaves booValor at False without a box.
    qv::trapSilently([&] { booValor = qv::vb::CBool(qv::Variant(strTexto)); });
    return booValor;
}

} // namespace

bool clsFormato::booCargar(const RegistroBAS &p_Valores)
{
    bool booCorrecto = true;
    // One step per field: a failed one keeps the field's value.
    const auto paso = [&](auto &&p_Paso) {
        if (!qv::trap(QStringLiteral("Cargar"), p_Paso))
            booCorrecto = false;
    };
    // The return type is spelled out so that the lambda hands back a reference into the row and
    // not a copy. A missing column raises here, so this may only be called inside a step.
    const auto texto = [&](const char *p_strColumna) -> const QString & {
        return p_Valores.item(QString::fromLatin1(p_strColumna));
    };
    const auto bandera = [&](bool &p_booCampo, const char *p_strColumna) {
        paso([&] { p_booCampo = flag(texto(p_strColumna)); });
    };
    // A number out of range has shown the conversion's box: the step fails
    // and the field keeps its value.
    const auto numero = [&](qint32 &p_lngCampo, const char *p_strColumna) {
        paso([&] {
            bool booLeido = true;
            // The conversion reports a bad number through booLeido and not by raising, so the trap
            // counts the step as done and booCorrecto has to be lowered by hand.
            const qint32 lngValor = FuncConversionYColecciones::lngBAS_MEM(texto(p_strColumna), 20, &booLeido);
            if (booLeido)
                p_lngCampo = lngValor;
            else
                booCorrecto = false;
        });
    };

    paso([&] { strFormato = qv::trimmedUpper(texto("FORMATO")); });
    // Normalised because the comparisons below are exact: " fecha " is taken as FECHA. If this
    // step fails on a new object the kind stays empty and ends in the unknown kind's box.
    paso([&] { strFormatoGenerico = qv::trimmedUpper(texto("FORMATO_GENERICO")); });
    if (strFormatoGenerico == QLatin1String("FECHA")) {
        lngLongitud = 10;
    } else if (strFormatoGenerico == QLatin1String("HORA")) {
        lngLongitud = 8;
    } else if (strFormatoGenerico == QLatin1String("IMPORTE")) {
        bandera(booSeparadoresMiles, "SEPARADORES_MILES");
        bandera(booSigno, "SIGNO");
        bandera(booPuntoComa, "PUNTO_COMA");
        numero(lngLongitud, "LONGITUD");
        // Zero means no length was given, or that its step failed on a new object: "0" becomes 21
        // and "12" stays 12. A negative one passes here and is raised to 0 at the end.
        if (lngLongitud == 0)
            lngLongitud = 21;
        // Amounts have a fixed number of decimals; DECIMALES is not read for this kind.
        lngDecimales = 2;
        bandera(booMostrarCero, "MOSTRAR_CERO");
    } else if (strFormatoGenerico == QLatin1String("NUMERO")) {
        bandera(booSigno, "SIGNO");
        bandera(booSeparadoresMiles, "SEPARADORES_MILES");
        numero(lngLongitud, "LONGITUD");
        bandera(booPuntoComa, "PUNTO_COMA");
        bandera(booMostrarCero, "MOSTRAR_CERO");
        numero(lngDecimales, "DECIMALES");
    } else if (strFormatoGenerico == QLatin1String("CODIGO")) {
        bandera(booCerosDER, "CEROS_DERECHA");
        bandera(booCerosIZQ, "CEROS_IZQUIERDA");
        numero(lngLongitud, "LONGITUD");
        bandera(booMostrarCero, "MOSTRAR_CERO");
        numero(lngDecimales, "DECIMALES");
    } else if (strFormatoGenerico == QLatin1String("TEXTO")) {
        bandera(booMayusculas, "MAYUSCULAS");
        lngLongitud = 0;
        // The flag starts as True, so if this step fails on a new object the free-text branch is
        // taken.
        bandera(booCualquierCaracter, "CUALQUIER_CARACTER");
        if (booCualquierCaracter) {
            bool booConflicto = false;
            // The four columns are only tested, not stored, so the fields keep their values even
            // when the row marks them. A conflict shows the box without lowering the result; a
            // column that cannot be read lowers the result and shows no conflict.
            paso([&] {
                booConflicto = flag(texto("ALFABETICOS")) || flag(texto("DIGITOS")) || flag(texto("ESPACIOS")) ||
                               !qv::vb::Trim(texto("OTROS_CARACTERES")).isEmpty();
            });
            if (booConflicto)
                qv::MsgBox(QStringLiteral("Error al cargar el formato de pantalla '") + strFormato +
                               QStringLiteral("'\r\nEn un campo del tipo '") + strFormatoGenerico +
                               QStringLiteral("' si ha marcado la opción 'Cualquier Caracter', no puede utilizar "
                                              "ninguna de las siguientes opciones: 'Alfabetico', 'Digitos', "
                                              "'Espacios', 'Otros Caracteres'."),
                           qv::vbInformation, QStringLiteral("Cargar Formato"));
        } else {
            bandera(booAlfabeticos, "ALFABETICOS");
            bandera(booDigitos, "DIGITOS");
            bandera(booEspacios, "ESPACIOS");
            paso([&] { strOtrosCaracteres = qv::vb::Trim(texto("OTROS_CARACTERES")); });
        }
        // Read for both branches and kept untrimmed, unlike OTROS_CARACTERES, so blanks at either
        // end of the column survive.
        paso([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        qv::MsgBox(QStringLiteral("Formato Genérico desconocido: '") + strFormatoGenerico + u'\'', qv::vbInformation,
                   QStringLiteral("Cargar Formatos"));
    }
    // Done after every kind, so no caller sees a negative length.
    if (lngLongitud < 0)
        lngLongitud = 0;
    return booCorrecto;
}

// Copies member by member because assigning the whole object would also overwrite the
// destination's lngNumeroMaximoDigitos. A field added to clsFormato needs its line here too, or
// copies keep their old value for it.
void CopiarCamposFormato(const clsFormato &f, clsFormato &p_Fto)
{
    p_Fto.strFormato = f.strFormato;
    p_Fto.strFormatoGenerico = f.strFormatoGenerico;
    p_Fto.booSigno = f.booSigno;
    p_Fto.booSeparadoresMiles = f.booSeparadoresMiles;
    p_Fto.lngLongitud = f.lngLongitud;
    p_Fto.booPuntoComa = f.booPuntoComa;
    p_Fto.booCerosIZQ = f.booCerosIZQ;
    p_Fto.booCerosDER = f.booCerosDER;
    p_Fto.booMostrarCero = f.booMostrarCero;
    p_Fto.lngDecimales = f.lngDecimales;
    p_Fto.booMayusculas = f.booMayusculas;
    p_Fto.booCualquierCaracter = f.booCualquierCaracter;
    p_Fto.booAlfabeticos = f.booAlfabeticos;
    p_Fto.booDigitos = f.booDigitos;
    p_Fto.booEspacios = f.booEspacios;
    p_Fto.strOtrosCaracteres = f.strOtrosCaracteres;
    p_Fto.strProhibidos = f.strProhibidos;
}

} // namespace gespan
