/*
 * Splits the SQL text built into the program into its view statements, each paired with its view's
 * name. One function returns the names alone; the other looks up each name in the data base and
 * runs the statements of the absent ones as a single script. The text is parsed anew at each call,
 * so no state is kept.
 */
#include "main/consultasusuario.h"

#include <QRegularExpression>

#include "main/consultasusuario_sql.h"
#include "platform/core/trap.h"

namespace tolve {

namespace {

struct Consulta
{
    QString strNombre;
    QString strSQL;
};

// The CREATE VIEW statements of the shipped file, comments aside: the file
// has no ";" inside a text or a name.
QList<Consulta> consultas()
{
    QString strTexto = QString::fromUtf8(kConsultasUsuarioSQL);
    // Removed before the split, since a ";" inside a comment would cut a statement in two.
    strTexto.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    static const QRegularExpression kVista(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+(\\[[^\\]]+\\]|\\w+)\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<Consulta> colConsultas;
    for (const QString &strSentencia : strTexto.split(u';')) {
        const QRegularExpressionMatch m = kVista.match(strSentencia);
        if (!m.hasMatch())
            continue;
        // A bracketed name is captured with its brackets: "[Mis datos]", 11 characters, becomes
        // mid(1, 9), "Mis datos".
        QString strNombre = m.captured(1);
        if (strNombre.startsWith(u'['))
            strNombre = strNombre.mid(1, strNombre.size() - 2);
        colConsultas.append({strNombre, strSentencia.trimmed()});
    }
    return colConsultas;
}

} // namespace

QStringList colConsultasUsuario()
{
    QStringList colNombres;
    for (const Consulta &c : consultas())
        colNombres << c.strNombre;
    return colNombres;
}

bool booCompletarConsultas(const qv::store::DatabaseRef &p_Dtb, const QString &p_strTitulo)
{
    return qv::trap(p_strTitulo, [&] {
        if (!p_Dtb)
            throw qv::VbError::objectNotSet();
        QString strFaltan;
        // The split dropped each ";", so it is put back to separate the statements.
        for (const Consulta &c : consultas())
            if (!p_Dtb->hasQuery(c.strNombre))
                strFaltan += c.strSQL + QStringLiteral(";\n");
        if (!strFaltan.isEmpty())
            p_Dtb->executeScript(strFaltan);
    });
}

} // namespace tolve
