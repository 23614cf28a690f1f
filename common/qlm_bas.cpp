// Query helpers over the store's read-only, forward-only record sets. Each
// failure is shown with the reader's own name and the reading goes on, so a
// row with a taken key is left out while later rows are still read.
#include "common/qlm_bas.h"

#include "common/qlm_col.h"
#include "common/qlm_str.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

#include <QVector>

#include <optional>

namespace QLM_BAS {

namespace {

const QString kCargar = QStringLiteral("booBAS_CargarColeccion");

} // namespace

bool booBAS_CargarColeccion(const qv::store::DatabaseRef &p_Dtb, ListaRegistros &p_Col, const QString &p_strSQL,
                            qint32 p_lngMaximo, const QString &p_strCamposClave, const QList<qv::Variant> &p_parametros)
{
    bool booResultado = true;
    auto paso = [&](auto &&accion) {
        if (!qv::trap(kCargar, accion))
            booResultado = false;
    };

    ListaNombres colPartes;
    QLM_STR::DescomponerCadena(p_strCamposClave, QStringLiteral(","), colPartes, 0, true, false);
    QStringList lstCampos;
    for (const QString &strCampo : colPartes)
        if (!strCampo.isEmpty())
            lstCampos << strCampo;

    QLM_COL::VaciarColeccion(&p_Col);

    std::optional<qv::store::RecordSet> rs;
    if (!qv::trap(kCargar, [&] {
            if (!p_Dtb)
                throw qv::VbError::objectNotSet();
            rs.emplace(p_Dtb->query(p_strSQL, p_parametros));
        }))
        return false;

    // One row of empty texts under the field names, copied for every record:
    // the copies share its keys, so a row costs its texts and nothing more.
    // A name the row cannot take (a field name given twice) is left out of
    // it, and every row reports it, as adding it to each row would.
    RegistroBAS regModelo;
    QVector<int> posiciones;
    QList<qv::VbError> fallosCampos;
    paso([&] {
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QString strNombre = qv::trimmedUpper(rs->fieldName(i));
            if (auto fallo = qv::attempt([&] { regModelo.add(QString(), strNombre); }))
                fallosCampos << *fallo;
            else
                posiciones << i;
        }
    });
    // Where each key field stands in the row; 0 when the row lacks it.
    QVector<qsizetype> posicionesClave;
    for (const QString &strCampo : lstCampos)
        posicionesClave << regModelo.indexOf(qv::trimmedUpper(strCampo));

    qint32 lngRegistros = 0;
    bool booSeguir = true;
    qv::ItemBlocks bloques;
    while (booSeguir && !rs->eof()) {
        ++lngRegistros;
        RegistroBAS regFila = RegistroBAS::blankCopy(regModelo, bloques);
        paso([&] { rs->texts(posiciones, false, {regFila.data(), size_t(regFila.count())}); });
        for (const qv::VbError &fallo : std::as_const(fallosCampos))
            paso([&] { throw fallo; });

        QString strClave;
        for (qsizetype lngPosicion : std::as_const(posicionesClave))
            paso([&] {
                if (lngPosicion == 0)
                    throw qv::VbError::invalidCall();
                const QString strValor = qv::trimmedUpper(regFila.item(lngPosicion));
                if (!strClave.isEmpty())
                    strClave += u'_';
                strClave += strValor;
            });

        paso([&] {
            if (strClave.isEmpty())
                p_Col.add(std::move(regFila));
            else
                p_Col.add(std::move(regFila), strClave);
        });

        if (p_lngMaximo > 0 && lngRegistros >= p_lngMaximo)
            break;
        // A record set that cannot move on would be read forever: stop.
        if (!qv::trap(kCargar, [&] { rs->moveNext(); }))
            booSeguir = booResultado = false;
    }
    rs->close();
    return booResultado;
}

std::shared_ptr<ListaRegistros> colConsultaDAO(const qv::store::DatabaseRef &p_Dtb, const QString &p_strSQL,
                                               qint32 p_lngMaximo, const QString &p_strCamposClave,
                                               const QList<qv::Variant> &p_parametros)
{
    std::shared_ptr<ListaRegistros> colResultado;
    qv::trap(QStringLiteral("colConsultaDAO"), [&] {
        auto colNueva = std::make_shared<ListaRegistros>();
        if (booBAS_CargarColeccion(p_Dtb, *colNueva, p_strSQL, p_lngMaximo, p_strCamposClave, p_parametros))
            colResultado = std::move(colNueva);
    });
    return colResultado;
}

bool booExisteTabla(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla)
{
    return qv::resultOrFalse([&] { return p_Dtb && p_Dtb->hasTable(p_strTabla); });
}

bool booExisteConsulta(const qv::store::DatabaseRef &p_Dtb, const QString &p_strConsulta)
{
    return qv::resultOrFalse([&] { return p_Dtb && p_Dtb->hasQuery(p_strConsulta); });
}

bool booComprobarBaseDatos(const QString &p_strBD, qint32 p_lngTipo, const QString &p_strNombre)
{
    bool booResultado = false;
    qv::trap(QStringLiteral("Comprobar Base de Datos"), [&] {
        using qv::store::OpenFlag;
        const qv::store::DatabaseRef dtb =
            qv::store::Database::open(p_strBD, OpenFlag::Exclusive | OpenFlag::ReadOnly | OpenFlag::Untrusted);
        booResultado = p_lngTipo == kTabla      ? booExisteTabla(dtb, p_strNombre)
                       : p_lngTipo == kConsulta ? booExisteConsulta(dtb, p_strNombre)
                                                : false;
    });
    return booResultado;
}

} // namespace QLM_BAS
