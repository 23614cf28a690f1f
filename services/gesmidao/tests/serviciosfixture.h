// The fixtures of the print module's services: a reference data base of a
// test's own, made from SQL text with the shipped schema of the error
// file's layout, and the shipped reference data base itself.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "platform/store/database.h"
#include "platform/testing/databasetest.h"

namespace servicios_tests {

// The shipped definitions of the record layout tables (the error file's
// MI_FORMATO_LOG among them), as the build applies them.
inline QString esquemaFormatos()
{
    QFile file(QStringLiteral(QV_REFDATA_BUILD "/VEDIZE06/050_mi_formatos.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The layout "ERROR" as shipped, with a description of p_intAncho characters.
inline QString formatoErrores(int p_intAncho)
{
    return esquemaFormatos() + QStringLiteral(R"(
INSERT INTO MI_FORMATO_LOG (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR) VALUES
    ('ERROR', 1, 'CORRELATIVO', 'NUM', 5, '0'),
    ('ERROR', 2, 'SEPARADOR1', 'TXT', 1, '0'),
    ('ERROR', 3, 'REFERENCIA', 'TXT', 10, '0'),
    ('ERROR', 4, 'SEPARADOR2', 'TXT', 1, '0'),
    ('ERROR', 5, 'CODIGO', 'TXT', 3, '0'),
    ('ERROR', 6, 'SEPARADOR3', 'TXT', 1, '0'),
    ('ERROR', 7, 'TIPO_ERROR', 'TXT', 5, '0'),
    ('ERROR', 8, 'SEPARADOR4', 'TXT', 1, '0'),
    ('ERROR', 9, 'DESCRIPCION_ERROR', 'TXT', %1, '0');
)")
                                   .arg(p_intAncho);
}

// A parameters table of a test's own: SECUENCIA as text, so "03" can be
// written as the language would.
inline const QString kTablaParametros = QStringLiteral(
    "CREATE TABLE MI_PARAMETROS (NOMBRE TEXT COLLATE ICASE, SECUENCIA TEXT, SECCION_INI TEXT COLLATE ICASE, "
    "ENTRADA_INI TEXT COLLATE ICASE, VALOR_DEFECTO TEXT, OBLIGATORIO TEXT, TIPO_DATO TEXT, "
    "TIPO_CONTROL_PANTALLA TEXT);\n");

inline QString fila(const QString &p_strNombre, const QString &p_strSecuencia, const QString &p_strEntrada,
                    const QString &p_strDefecto, const QString &p_strObligatorio, const QString &p_strTipo,
                    const QString &p_strControl = QStringLiteral("TXT"))
{
    return QStringLiteral(
               "INSERT INTO MI_PARAMETROS VALUES ('%1', '%2', 'Parametros', '%3', '%4', '%5', '%6', '%7');\n")
        .arg(p_strNombre, p_strSecuencia, p_strEntrada, p_strDefecto, p_strObligatorio, p_strTipo, p_strControl);
}

inline qv::store::DatabaseRef abrir(const QString &p_strRuta)
{
    return qv::store::Database::open(p_strRuta, qv::store::OpenFlag::ReadOnly);
}

inline qv::store::DatabaseRef referenciaEnvio()
{
    return abrir(QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB"));
}

} // namespace servicios_tests
