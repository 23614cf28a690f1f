// The rules of form 847. Every step reads the object's values through the
// object-definition manager into typed variables, as the definitions type
// them, and adds its finding with the object's name, the field and the
// offending value; amounts are written in the fixed profile ("12,5").
#include "validation/gesval/clsgesval847.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "common/funcconversionycolecciones.h"
#include "common/qlm_str.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/gesval/codigoserror.h"
#include "validation/orvix40/clsvalbanco.h"
#include "validation/orvix40/clsvalnif.h"

namespace gesval {

namespace {

using geserr::clsListaErrores;
using gesodao::ObjetoMEM;
using registrobas::ListaNombres;

// Fills in only the code, the object, the field and the value of a finding. The remaining
// positions go as zero or empty text.
void AgregarError(clsListaErrores &p_objLista, qint32 p_lngCodigo, const QString &p_strObjeto,
                  const QString &p_strCampo, const QString &p_strValor)
{
    p_objLista.booAgregarError(p_lngCodigo, p_strObjeto, 0, p_strCampo, QString(), 0, 0, p_strValor, QString(),
                               QString());
}

QString strImporte(qv::Currency p_curValor)
{
    return qv::vb::CStr(qv::Variant(p_curValor));
}

// The limit of an amount of that many digits: as many nines, over 100.
// Empty when no amount can exceed it.
std::optional<qv::Currency> curTope(qint32 p_lngDigitos)
{
    // With no digits the limit is zero, so booValidarTopes reports any amount other than zero.
    if (p_lngDigitos <= 0)
        return qv::Currency();
    // (10^n - 1) / 100 in ten-thousandths is (10^n - 1) * 100.
    if (p_lngDigitos > 16)
        return std::nullopt;
    // For 3 digits the loop gives 999, and 99900 ten-thousandths are 9.99. For 16 digits the
    // product is just under 10^18 and fits in 64 bits; for 17 it would be near 10^19 and overflow,
    // which is why larger sizes return earlier with no limit.
    qint64 lngNueves = 0;
    for (qint32 i = 0; i < p_lngDigitos; ++i)
        lngNueves = lngNueves * 10 + 9;
    return qv::Currency::fromTicks(lngNueves * 100);
}

// The default value as the data base writes it ("." before the decimals),
// so that curBAS_MEM reads the amount itself.
QString strTextoDefecto(const qv::Variant &p_varDefecto)
{
    if (p_varDefecto.type() == qv::VarType::Currency)
        return FuncConversionYColecciones::strCurrencyMEM_BAS(p_varDefecto.asCurrency(), 4);
    return qv::vb::CStr(p_varDefecto);
}

// The text contains what is sought (exactly); a failed search counts as
// found.
bool booContiene(const QString &p_strTexto, const QString &p_strBuscado)
{
    // Starts as found, so a search that throws leaves it true. Only the search is covered: the
    // arguments are evaluated by the caller, and a failure there reaches the caller's own trap.
    bool booResultado = true;
    qv::trapSilently([&] { booResultado = p_strTexto.contains(p_strBuscado); });
    return booResultado;
}

// The item of a list keyed "K_1" to "K_" plus its count under the key of
// that number; a key missing fails as a look-up does. The keys of the first
// numbers are made once, and an item standing at its own number under its
// key exactly is the one the look-up finds.
const gesbas::ItemCodigo &itemNumerado(const gesbas::ListaCodigos &p_Lista, qsizetype p_lngNumero)
{
    // The entry at index 0 is there so that a number is its own index. The array is filled at the
    // first call and shared by all lists.
    static const std::array<QString, 128> claves = [] {
        std::array<QString, 128> c;
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = QStringLiteral("K_") + QString::number(i);
        return c;
    }();
    if (p_lngNumero < 0 || size_t(p_lngNumero) >= claves.size())
        return p_Lista.item(QStringLiteral("K_") + QString::number(p_lngNumero));
    const QString &strClave = claves[size_t(p_lngNumero)];
    // For number 5, an item at position 5 keyed "K_5" is taken directly. If "K_5" stands
    // elsewhere, the test fails and the look-up by key finds it, so the order of the list does not
    // change the result.
    return p_Lista.keyIs(p_lngNumero, strClave) ? p_Lista.item(p_lngNumero) : p_Lista.item(strClave);
}

// Looks for a name in the column of the given language. The result says only that nothing failed:
// when no item matches it is still true, and p_booCorrecta and p_lngCod stay as the caller set
// them. Callers therefore have to look at the outputs as well.
bool booProvinciaEnLista(const gesbas::ListaCodigos &p_Lista, const QString &p_strProv, const QString &p_strIdioma,
                         bool &p_booCorrecta, qint32 &p_lngCod, bool p_booPorClave)
{
    const QString strColumna = p_strIdioma == u'C'   ? QStringLiteral("DES_CAS")
                               : p_strIdioma == u'E' ? QStringLiteral("DES_EUS")
                                                     : QString();
    return qv::trapSilently([&] {
        // The language is compared exactly, so "c" or an empty text fails here before the list is
        // read.
        if (strColumna.isEmpty())
            throw qv::VbError::invalidCall();
        const qsizetype lngCuenta = p_Lista.count();
        // The items of one list share their keys: the column stands where it
        // stood in the one before.
        qsizetype lngLugar = 0;
        for (qsizetype i = 1; i <= lngCuenta; ++i) {
            // By key, a gap in the numbering makes the whole search fail. By position, the items
            // may have any keys.
            const gesbas::ItemCodigo &item = p_booPorClave ? itemNumerado(p_Lista, i) : p_Lista.item(i);
            if (!item.keyIs(lngLugar, strColumna))
                lngLugar = item.indexOf(strColumna);
            // A place that is not positive means the column was not located, and the read then
            // goes by name.
            if ((lngLugar > 0 ? item.item(lngLugar) : item.item(strColumna)) == p_strProv) {
                p_booCorrecta = true;
                // The first match ends the search, so of two items with the same name the earlier
                // one gives the code.
                p_lngCod = qv::vb::CLng(item.item(QStringLiteral("CODIGO")));
                return;
            }
        }
    });
}

// Each property of the object whose data type is "IMPORTE", in definition
// order, with its amount, until the step says the walk is over.
template <class Paso>
void RecorrerImportes(gesodao::clsgestorObjetos &p_Gestor, const QString &p_strObjeto, const ObjetoMEM &p_colDatos,
                      Paso &&p_Paso)
{
    ListaNombres colPropiedades;
    p_Gestor.ObtenerListaPropiedades(p_strObjeto, colPropiedades);
    for (const QString &strPropiedad : colPropiedades) {
        if (p_Gestor.strTipoDato(p_strObjeto, strPropiedad) != QLatin1String("IMPORTE"))
            continue;
        qv::Currency curValor;
        p_Gestor.RecuperarValor(p_strObjeto, strPropiedad, curValor, p_colDatos);
        // True from the step ends the walk. booValidarTopes uses it to stop at the first excess,
        // and booValidarImportesCero at the first amount that is not zero.
        if (p_Paso(strPropiedad, curValor))
            return;
    }
}

} // namespace

// A manager exists from the start, but the lists do not: until booInicializar supplies them, the
// steps that need a list fail.
clsGesVal847::clsGesVal847() : goGestorObjetos(std::make_shared<gesodao::clsgestorObjetos>()) {}

clsGesVal847::~clsGesVal847() = default;

// To be called before the validations, since it supplies the manager, the lists and the object
// names they work on. The language, which the province check also needs, is not among its
// arguments.
bool clsGesVal847::booInicializar(std::shared_ptr<gesodao::clsgestorObjetos> p_GesObj,
                                  std::shared_ptr<const gesbas::ListaListas> p_Listas,
                                  const QString &p_strObjDeclarante, const QString &p_strObjDeclaracion,
                                  const QString &p_strObjTitulo)
{
    return qv::trap(QStringLiteral("Inicializar Gestor Validaciones"), [&] {
        goGestorObjetos = std::move(p_GesObj);
        colListas = std::move(p_Listas);
        strOBJ_DECLARANTE = p_strObjDeclarante;
        strOBJ_DECLARACION = p_strObjDeclaracion;
        strOBJ_TITULO = p_strObjTitulo;
    });
}

// Runs its checks as separate steps, each under its own trap, so one call can collect several
// findings. The result is true only when every step passed and none threw. The NIF step has to
// come before the name step, which uses what it learns about foreigners.
bool clsGesVal847::booValidarDeclarante(const ObjetoMEM &p_colDatos, clsListaErrores &p_objListaErrores)
{
    const QString &O = strOBJ_DECLARANTE;
    const ObjetoMEM &D = p_colDatos;
    clsListaErrores &E = p_objListaErrores;
    bool booResultado = true;
    // Each step runs whatever the earlier ones found or failed at.
    auto paso = [&](auto &&p_Paso) {
        // A step that throws makes the result false without adding a finding of its own, and the
        // next step still runs.
        if (!qv::trap(QStringLiteral("booValidarDeclarante"), [&] {
                if (!p_Paso())
                    booResultado = false;
            }))
            booResultado = false;
    };
    // The texts read: where the object holds them when the definition says
    // they are texts, as the read by name would copy them; else by name.
    static const char *const kTextos[] = {"NIF",     "NOMBRE",   "PROVINCIA", "CP",    "SIGLAS",
                                          "ENTIDAD", "SUCURSAL", "DC",        "CUENTA"};
    const std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion =
        goGestorObjetos ? goGestorObjetos->definicionActual(O) : nullptr;
    // The positions found are kept in members from one call to the next and worked out again only
    // when the manager gives another definition. The stored shared pointer keeps the old
    // definition alive, so comparing pointers is enough. The size test covers the first call, when
    // both pointers may be null.
    if (definicion != m_DefinicionTextos || m_colTextos.size() != std::size(kTextos)) {
        m_DefinicionTextos = definicion;
        m_colTextos.assign(std::size(kTextos), TextoLeido{});
        if (definicion)
            gesodao::clsgestorObjetos::RecorrerDefinicion(
                *definicion, [&](const gesodao::clsgestorObjetos::PropiedadDefinida &p) {
                    // Only a property held as STR gets its position noted. A text defined in
                    // another way is read by name in the function below.
                    for (size_t k = 0; k < std::size(kTextos); ++k)
                        if (p.strPropiedad == QLatin1String(kTextos[k]) && p.strTipoMemoria == u"STR")
                            m_colTextos[k].intPosicion = p.intPosicion;
                    // True asks for the next property.
                    return true;
                });
    }
    auto texto = [&](const char *p_szPropiedad) {
        // The names are compared by content, not by address. One that is not in the table gives an
        // index equal to the table's size, which fails the test below and leads to the read by
        // name.
        const size_t k = size_t(std::find_if(std::begin(kTextos), std::end(kTextos),
                                             [&](const char *t) { return std::strcmp(t, p_szPropiedad) == 0; }) -
                                std::begin(kTextos));
        if (definicion && k < m_colTextos.size() && m_colTextos[k].intPosicion > 0) {
            TextoLeido &t = m_colTextos[k];
            const qv::Variant *valor =
                gesodao::clsgestorObjetos::itemDePropiedad(*definicion, t.intPosicion, D, &t.lngVisto);
            // A value of another kind is not used directly, and the read by name below supplies
            // the text.
            if (valor && valor->type() == qv::VarType::String)
                return valor->asString();
        }
        QString strValor;
        goGestorObjetos->RecuperarValor(O, QLatin1String(p_szPropiedad), strValor, D);
        return strValor;
    };
    auto listas = [&]() -> const gesbas::ListaListas & {
        // Thrown inside the step that asks for a list, so without lists the province, postal code
        // and street type steps fail while the others still give their findings.
        if (!colListas)
            throw qv::VbError::objectNotSet();
        return *colListas;
    };

    paso([&] { return booValidarObligatorios(O, D, E); });

    // Lives outside the steps because the name step reads it. If the NIF step throws before
    // setting it, it stays false and the stricter rule for names applies.
    bool booExtranjero = false;
    paso([&] {
        const QString strNif = texto("NIF");
        orvix40::clsValNIF objNif;
        objNif.setStrValor(strNif);
        bool booBien = true;
        // At most one finding comes from here: whether the NIF belongs to a natural person is
        // asked only once it is correct.
        if (!objNif.booVal_Correcto()) {
            AgregarError(E, codigos::kNifIncorrecto, O, QStringLiteral("NIF"), strNif);
            booBien = false;
        } else if (!objNif.booPF()) {
            AgregarError(E, codigos::kNifNoPersonaFisica, O, QStringLiteral("NIF"), strNif);
            booBien = false;
        }
        // Set even when the NIF has just been reported, so the name step has its answer in either
        // case.
        booExtranjero = objNif.booPFExtranjeroConNie() || objNif.booPFExtranjeroConNieNoResidente() ||
                        objNif.booPFExtranjeroSinNie();
        return booBien;
    });

    paso([&] {
        const QString strNombre = texto("NOMBRE");
        ListaNombres colPalabras;
        QLM_STR::DescomponerCadena(strNombre, QStringLiteral(" "), colPalabras, 0, true, false);
        const qsizetype lngPalabras = colPalabras.count();
        // One word is never enough, and three are enough for anybody. Two, as in "ANA LOPEZ", pass
        // only when the NIF is one of the foreigners' kinds.
        if (lngPalabras < 2 || (lngPalabras == 2 && !booExtranjero)) {
            AgregarError(E, codigos::kNombreIncompleto, O, QStringLiteral("NOMBRE"), strNombre);
            return false;
        }
        return true;
    });

    paso([&] {
        const QString strProvincia = texto("PROVINCIA");
        qint32 lngCodigo = 0;
        bool booCorrecta = false;
        if (!booValidarProvincia(listas().item(QStringLiteral("PROVINCIAS")), strProvincia, booCorrecta, strIdioma,
                                 lngCodigo)) {
            AgregarError(E, codigos::kProvinciaDesconocida, O, QStringLiteral("PROVINCIA"), strProvincia);
            return false;
        }
        qint32 lngGuardado = 0;
        goGestorObjetos->RecuperarValor(O, QStringLiteral("PRO_COD"), lngGuardado, D);
        // The name and the stored code must point to the same province. If the list gives 48 for
        // the name and PRO_COD holds 1, the finding carries the province's name as its value, not
        // the code.
        if (lngGuardado != lngCodigo) {
            AgregarError(E, codigos::kCodigoProvinciaDistinto, O, QStringLiteral("CODIGO PROVINCIA"), strProvincia);
            return false;
        }
        return true;
    });

    paso([&] { return booValidarCodigoPostal(texto("CP"), listas().item(QStringLiteral("PROVINCIAS")), E); });

    paso([&] {
        const QString strSiglas = texto("SIGLAS");
        if (!booValidarSiglas(listas().item(QStringLiteral("SIGLAS")), strSiglas)) {
            AgregarError(E, codigos::kSiglasDesconocidas, O, QStringLiteral("SIGLAS"), strSiglas);
            return false;
        }
        return true;
    });

    paso([&] {
        const QString strEntidad = texto("ENTIDAD");
        const QString strSucursal = texto("SUCURSAL");
        const QString strDC = texto("DC");
        const QString strCuenta = texto("CUENTA");
        // An account left entirely blank is not checked.
        if ((qv::vb::Trim(strEntidad) + qv::vb::Trim(strSucursal) + qv::vb::Trim(strDC) + qv::vb::Trim(strCuenta))
                .isEmpty())
            return true;
        orvix40::clsValBanco objBanco;
        objBanco.setStrCuenta(strCuenta);
        objBanco.setStrDC(strDC);
        objBanco.setStrEntidad(strEntidad);
        objBanco.setStrSucursal(strSucursal);
        if (!objBanco.booValidar()) {
            // Whichever of the four parts is at fault, the finding is placed on the control
            // digits.
            AgregarError(E, codigos::kDigitosControlCuenta, O, QStringLiteral("DC"), strDC);
            return false;
        }
        return true;
    });
    return booResultado;
}

// Accepts a postal code when its first two characters are the code of a province in the list. A
// short code, a prefix with no match and a trapped failure all end in the same finding, added
// after the trap.
bool clsGesVal847::booValidarCodigoPostal(const QString &p_strCod, const gesbas::ListaCodigos &p_Lista,
                                          clsListaErrores &p_objListaErrores)
{
    bool booValido = false;
    qv::trap(QStringLiteral("Validar Código Postal"), [&] {
        // Fewer than five characters after trimming fail before the list is read.
        if (qv::vb::Trim(p_strCod).size() < 5)
            return;
        const QString strPrefijo = p_strCod.left(2);
        const qsizetype lngCuenta = p_Lista.count();
        // The items of one list share their keys: CODIGO stands where it
        // stood in the one before.
        const QString kCodigo = QStringLiteral("CODIGO");
        qsizetype lngLugar = 0;
        for (qsizetype i = 1; i <= lngCuenta; ++i) {
            const gesbas::ItemCodigo &item = itemNumerado(p_Lista, i);
            if (!item.keyIs(lngLugar, kCodigo))
                lngLugar = item.indexOf(kCodigo);
            // A code 01001 has the prefix "01" and matches CODIGO "1", while 48001 matches "48".
            // An item whose CODIGO is already written as "01" matches by the plain comparison.
            const QString &strCodigo = lngLugar > 0 ? item.item(lngLugar) : item.item(kCodigo);
            // A one-digit code with its leading zero.
            if (strCodigo.size() == 1
                    ? strPrefijo.size() == 2 && strPrefijo.front() == u'0' && strPrefijo.back() == strCodigo.front()
                    : strCodigo == strPrefijo) {
                booValido = true;
                return;
            }
        }
    });
    if (booValido)
        return true;
    AgregarError(p_objListaErrores, codigos::kCodigoPostal, strOBJ_DECLARANTE, QStringLiteral("CP"), p_strCod);
    return false;
}

// Runs the groups of checks on the declaration and joins their results. Each group has a trap of
// its own, and the one here covers whatever escapes them.
bool clsGesVal847::booValidarDeclaracion(const ObjetoMEM &p_colDatos, clsListaErrores &p_objListaErrores)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("booValidarCabecera"), [&] {
        const QString &O = strOBJ_DECLARACION;
        // Every group runs whatever the earlier ones found.
        booResultado = booValidarObligatorios(O, p_colDatos, p_objListaErrores) && booResultado;
        booResultado = booValidarTopes(O, p_colDatos, p_objListaErrores) && booResultado;
        booResultado = booValidarImportesCero(O, p_colDatos, p_objListaErrores) && booResultado;
        booResultado = booValidarPorcentajes(O, p_colDatos, p_objListaErrores) && booResultado;
        booResultado = booValidarDiferencia(O, p_colDatos, p_objListaErrores) && booResultado;
    });
    return booSinFallo && booResultado;
}

bool clsGesVal847::booValidarSiglas(const gesbas::ListaCodigos &p_colSiglas, const QString &p_strCod)
{
    return qv::resultOrFalse([&] {
        // For "CL" the key sought is "K_CL". A key that is absent, an entry with no Spanish
        // description and a failed read all count as unknown.
        const gesbas::ItemCodigo *item = p_colSiglas.find(QStringLiteral("K_") + p_strCod);
        return item && !item->item(QStringLiteral("DES_CAS")).isEmpty();
    });
}

// Finds a province by name, walking the items by their numbered keys. When nothing matches,
// p_lngCod keeps the value passed in, so the caller must start it at zero, as booValidarDeclarante
// does.
bool clsGesVal847::booValidarProvincia(const gesbas::ListaCodigos &p_colProvincias, const QString &p_strProv,
                                       bool &p_booCorrecta, const QString &p_strIdioma, qint32 &p_lngCod)
{
    p_booCorrecta = false;
    const bool booSinFallo =
        booProvinciaEnLista(p_colProvincias, p_strProv, p_strIdioma, p_booCorrecta, p_lngCod, true);
    // A code of zero counts as not found, even when the name matched.
    return booSinFallo && p_lngCod != 0;
}

// The same search as for provinces, but by position, so the keys of the list need no numbering.
// The code is cleared first, so a zero afterwards means that no usable item was found.
bool clsGesVal847::booValidarMunicipio(const gesbas::ListaCodigos &p_colMunicipio, const QString &p_strMunicipio,
                                       bool &p_booCorrecta, const QString &p_strIdioma, qint32 &p_lngCod)
{
    p_booCorrecta = false;
    p_lngCod = 0;
    const bool booSinFallo =
        booProvinciaEnLista(p_colMunicipio, p_strMunicipio, p_strIdioma, p_booCorrecta, p_lngCod, false);
    return booSinFallo && p_lngCod != 0;
}

void clsGesVal847::AgregarMsg(const QString &p_strValor, const QString &p_strKey)
{
    qv::trap(QStringLiteral("Agregar mensaje al Gestor de Validaciones"),
             [&] { m_colMensajes.add(p_strValor, p_strKey); });
}

void clsGesVal847::VaciarMsg()
{
    qv::trap(QStringLiteral("Vaciar los mensajes del Gestor de Validaciones"), [&] {
        // Positions start at 1, so taking out the first item until none is left empties the
        // collection.
        while (m_colMensajes.count() > 0)
            m_colMensajes.remove(1);
    });
}

// Gives the list of mandatory properties of an object, prepared once for each definition. Null
// means that no such list can be used, and booValidarObligatorios then asks the manager about each
// property by name.
clsGesVal847::ObligatoriasDefinicion *clsGesVal847::obligatorias(const QString &p_strObjeto)
{
    if (!goGestorObjetos)
        return nullptr;
    std::shared_ptr<const gesodao::clsDefinicionObjeto> definicion = goGestorObjetos->definicionActual(p_strObjeto);
    if (!definicion)
        return nullptr;
    ObligatoriasDefinicion &o = m_colObligatorias[p_strObjeto];
    // A new entry holds no definition and so differs from the current one, which makes the first
    // call and a changed definition follow the same path.
    if (o.definicion != definicion) {
        o = ObligatoriasDefinicion{definicion, true, {}};
        gesodao::clsgestorObjetos::RecorrerDefinicion(
            *definicion, [&](const gesodao::clsgestorObjetos::PropiedadDefinida &p) {
                // A property whose mandatory flag is unknown, or a mandatory one without a memory
                // type, spoils the list for the whole object, and false ends the walk. After this
                // test both optionals can be read where they are used below.
                if (!p.booObligatorio || (*p.booObligatorio && !p.strTipoMemoria)) {
                    o.booHecha = false;
                    return false;
                }
                if (*p.booObligatorio)
                    o.colObligatorias.push_back({p.intPosicion, p.strPropiedad, *p.strTipoMemoria});
                return true;
            });
    }
    // An unusable list stays stored as well, so it is not tried again until the definition
    // changes.
    return o.booHecha ? &o : nullptr;
}

// Reports the first mandatory property that is empty, and only that one. It has two ways to the
// same answer: the prepared list when there is one, and otherwise a walk over all the property
// names.
bool clsGesVal847::booValidarObligatorios(const QString &p_strObjeto, const ObjetoMEM &p_colDatos,
                                          clsListaErrores &p_objListaErrores)
{
    bool booResultado = true;
    if (ObligatoriasDefinicion *plan = obligatorias(p_strObjeto)) {
        // Only the mandatory ones, read where the object holds them; a value
        // not of its memory type's own kind is asked for by name, as the
        // walk below does, with its boxes.
        const bool booSinFallo = qv::trap(QStringLiteral("Campos obligatorios"), [&] {
            for (Obligatoria &p : plan->colObligatorias) {
                const qv::Variant *valor = gesodao::clsgestorObjetos::itemDePropiedad(*plan->definicion, p.intPosicion,
                                                                                      p_colDatos, &p.lngVisto);
                // Has three states: empty, filled, or undecided when the value is missing or not
                // of the expected kind. Only the undecided case is passed on to the manager.
                std::optional<bool> booVacio;
                // Zero counts as empty for amounts and whole numbers, and so does a text of no
                // characters or only spaces. A BOO is never empty, whatever its value and even
                // when no item was found.
                if (valor && p.strTipoMemoria == u"CUR" && valor->type() == qv::VarType::Currency)
                    booVacio = valor->asCurrency().isZero();
                else if (valor && p.strTipoMemoria == u"LNG" && valor->type() == qv::VarType::Long)
                    booVacio = valor->asLong() == 0;
                else if (valor && p.strTipoMemoria == u"STR" && valor->type() == qv::VarType::String)
                    booVacio = std::all_of(valor->asString().cbegin(), valor->asString().cend(),
                                           [](QChar c) { return c == u' '; });
                else if (p.strTipoMemoria == u"BOO")
                    booVacio = false;
                if (booVacio ? *booVacio
                             : goGestorObjetos->booErrorDatoObligatorio(p_strObjeto, p.strPropiedad, p_colDatos)) {
                    AgregarError(p_objListaErrores, codigos::kObligatorio, p_strObjeto, p.strPropiedad, QString());
                    booResultado = false;
                    // Leaves the trapped block, so the remaining properties are not looked at.
                    return;
                }
            }
        });
        return booSinFallo && booResultado;
    }
    // Reached when there is no usable list. The manager decides for every property, including
    // those that are not mandatory.
    const bool booSinFallo = qv::trap(QStringLiteral("Campos obligatorios"), [&] {
        ListaNombres colPropiedades;
        goGestorObjetos->ObtenerListaPropiedades(p_strObjeto, colPropiedades);
        for (const QString &strPropiedad : colPropiedades) {
            if (goGestorObjetos->booErrorDatoObligatorio(p_strObjeto, strPropiedad, p_colDatos)) {
                AgregarError(p_objListaErrores, codigos::kObligatorio, p_strObjeto, strPropiedad, QString());
                booResultado = false;
                return;
            }
        }
    });
    return booSinFallo && booResultado;
}

// Checks that each amount fits in the number of digits its definition gives, and stops at the
// first that does not.
bool clsGesVal847::booValidarTopes(const QString &p_strObjeto, const ObjetoMEM &p_colDatos,
                                   clsListaErrores &p_objListaErrores)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("Topes Importes"), [&] {
        RecorrerImportes(*goGestorObjetos, p_strObjeto, p_colDatos,
                         [&](const QString &p_strPropiedad, qv::Currency p_curValor) {
                             const std::optional<qv::Currency> curLimite =
                                 curTope(goGestorObjetos->lngNumero(p_strObjeto, p_strPropiedad));
                             // The limit holds for both signs and is itself allowed. With 5 digits
                             // it is 999.99, so 999.99 and -999.99 pass and -1000 is reported.
                             // Without a limit the amount passes and the walk goes on.
                             if (!curLimite || (p_curValor <= *curLimite && p_curValor >= -*curLimite))
                                 return false;
                             AgregarError(p_objListaErrores, codigos::kImporteExcedeTamano, p_strObjeto, p_strPropiedad,
                                          strImporte(p_curValor));
                             booResultado = false;
                             return true;
                         });
    });
    return booSinFallo && booResultado;
}

// Requires at least one amount other than zero in the object.
bool clsGesVal847::booValidarImportesCero(const QString &p_strObjeto, const ObjetoMEM &p_colDatos,
                                          clsListaErrores &p_objListaErrores)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("Topes Importes"), [&] {
        bool booAlguno = false;
        RecorrerImportes(*goGestorObjetos, p_strObjeto, p_colDatos, [&](const QString &, qv::Currency p_curValor) {
            // The walk stops as soon as this is true, so a later zero cannot overwrite it.
            booAlguno = !p_curValor.isZero();
            return booAlguno;
        });
        if (booAlguno)
            return;
        // Also reached when the object has no property of type IMPORTE. The finding concerns the
        // object as a whole, so "$GENERAL" stands in the place of a field.
        AgregarError(p_objListaErrores, codigos::kImportesCero, p_strObjeto, QStringLiteral("$GENERAL"),
                     QStringLiteral("0"));
        booResultado = false;
    });
    return booSinFallo && booResultado;
}

// Checks every property whose tag contains "%" against a minimum and against 100. Unlike the
// checks of mandatory fields and of limits, it does not stop at the first finding.
bool clsGesVal847::booValidarPorcentajes(const QString &p_strObjeto, const ObjetoMEM &p_colDatos,
                                         clsListaErrores &p_objListaErrores)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("Validar Porcentaje "), [&] {
        ListaNombres colPropiedades;
        goGestorObjetos->ObtenerListaPropiedades(p_strObjeto, colPropiedades);
        const qv::Currency curCien = qv::Currency::fromUnits(100);
        for (const QString &strPropiedad : colPropiedades) {
            const qint32 intDecimales = goGestorObjetos->intDecimales(p_strObjeto, strPropiedad);
            if (!booContiene(goGestorObjetos->strTag(p_strObjeto, strPropiedad), QStringLiteral("%")))
                continue;
            qv::Currency curValor;
            goGestorObjetos->RecuperarValor(p_strObjeto, strPropiedad, curValor, p_colDatos);
            // The default value in the definition serves as the minimum, converted with the
            // property's own number of decimals.
            const qv::Currency curMinimo = FuncConversionYColecciones::curBAS_MEM(
                strTextoDefecto(goGestorObjetos->varValorDefecto(p_strObjeto, strPropiedad)), intDecimales);
            if (curValor < curMinimo) {
                AgregarError(p_objListaErrores, codigos::kPorcentajeBajoMinimo, p_strObjeto, strPropiedad,
                             strImporte(curValor));
                booResultado = false;
            }
            // Both bounds are allowed values: exactly 100 passes and 100.01 is reported.
            if (curValor > curCien) {
                AgregarError(p_objListaErrores, codigos::kPorcentajeSobre100, p_strObjeto, strPropiedad,
                             strImporte(curValor));
                booResultado = false;
            }
        }
    });
    return booSinFallo && booResultado;
}

// Late interest and surcharge are accepted only with a positive difference. Otherwise each of the
// two that is not zero gets its own finding, so one call can add both.
bool clsGesVal847::booValidarDiferencia(const QString &p_strObjeto, const ObjetoMEM &p_colDatos,
                                        clsListaErrores &p_objListaErrores)
{
    bool booResultado = true;
    const bool booSinFallo = qv::trap(QStringLiteral("Validar Diferencia "), [&] {
        qv::Currency curDiferencia;
        goGestorObjetos->RecuperarValor(p_strObjeto, QStringLiteral("GP9_DIFERENCIA"), curDiferencia, p_colDatos);
        // A positive difference settles the check without reading the other fields. Zero and
        // negative ones go on.
        if (curDiferencia > qv::Currency())
            return;
        for (const auto &[strPropiedad, lngCodigo] :
             {std::pair{QStringLiteral("GP10_DEMORA"), qint32(codigos::kDemoraSinDiferencia)},
              std::pair{QStringLiteral("GP10_RECARGO"), qint32(codigos::kRecargoSinDiferencia)}}) {
            qv::Currency curValor;
            goGestorObjetos->RecuperarValor(p_strObjeto, strPropiedad, curValor, p_colDatos);
            // With a difference of 0 and GP10_DEMORA at 12.5, the finding carries "12,5". A
            // negative amount is reported too, since only zero passes.
            if (!curValor.isZero()) {
                AgregarError(p_objListaErrores, lngCodigo, p_strObjeto, strPropiedad, strImporte(curValor));
                booResultado = false;
            }
        }
    });
    return booSinFallo && booResultado;
}

} // namespace gesval
