// The message manager over its table of loaded messages.
#include "services/gesmidao/clsgestormensajes.h"

#include "common/qlm_bas.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/store/sqltext.h"

namespace gesmidao {

bool clsGestorMensajes::booCargarMensajes(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTabla)
{
    const QString strTitulo = QStringLiteral("Cargar Tabla");
    // Emptied before the query, so a failed load does not leave the messages of an earlier table
    // to be answered as if they were the new ones.
    objTablaMensajes.Clear();
    objTablaMensajes.strCampoCas = QStringLiteral("DES_CAS");
    objTablaMensajes.strCampoEus = QStringLiteral("DES_EUS");
    QString strSQL;
    if (!qv::trap(strTitulo, [&] {
            strSQL = QStringLiteral("SELECT * FROM ") + qv::store::sql::name(p_strTabla) +
                     QStringLiteral(" ORDER BY [CODIGO]");
        }))
        return false;
    const auto filas = QLM_BAS::colConsultaDAO(p_Dtb, strSQL, 0, QString());
    if (!filas)
        return false;
    bool booResultado = true;
    // A row that cannot be taken makes the result false but does not stop the loop: the rows after
    // it are still loaded and can be asked for.
    for (const registrobas::RegistroBAS &fila : std::as_const(*filas)) {
        const QString *strTipo = fila.find(QStringLiteral("TIPO"));
        const QString *strCodigo = fila.find(QStringLiteral("CODIGO"));
        // The order of the two conditions matters: a missing column fails the trap, and the ||
        // then skips the call that would follow a null pointer.
        if (!qv::trap(strTitulo,
                      [&] {
                          if (!strTipo || !strCodigo)
                              throw qv::VbError::itemNotFound(strTipo ? QStringLiteral("CODIGO")
                                                                      : QStringLiteral("TIPO"));
                      }) ||
            !objTablaMensajes.booAgregarMensaje(*strTipo, *strCodigo, fila))
            booResultado = false;
    }
    return booResultado;
}

QString clsGestorMensajes::strMensaje(const QString &p_strCodigo, const QString &p_strTipo,
                                      const QString &p_strIdioma) const
{
    QString strTexto;
    qv::trap(QStringLiteral("Obtener Mensaje"), [&] {
        // Language, type and code are trimmed and put in capitals before the search, so " e "
        // finds the Basque text, while "" or "F" become "C". A failure inside the trap gives an
        // empty text.
        QString strIdioma = qv::trimmedUpper(p_strIdioma);
        if (strIdioma != QLatin1String("E"))
            strIdioma = QStringLiteral("C");
        strTexto = qv::vb::Trim(
            objTablaMensajes.strMensaje(qv::trimmedUpper(p_strTipo), qv::trimmedUpper(p_strCodigo), strIdioma));
    });
    return strTexto;
}

} // namespace gesmidao
