// What the filing run's tests share with their child processes: the filing
// list's rows as the selection screen hands them over, a user data base of
// many taxpayers with one return each, and the print options accepted.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_impresora.h"
#include "platform/store/database.h"
#include "platform/testing/modalscript.h"

namespace presentacion_fixture {

// The rows of LST03 in counter order, keyed by their column names.
inline gespre::colSeleccion seleccion(const qv::store::DatabaseRef &p_Dtb)
{
    gespre::colSeleccion out;
    for (qv::store::RecordSet rs = p_Dtb->query(QStringLiteral("SELECT * FROM LST03 ORDER BY CONTADOR")); !rs.eof();
         rs.moveNext()) {
        gespre::colDeclaracion f;
        for (int c = 0; c < rs.fieldCount(); ++c)
            f.add(rs.text(c), rs.fieldName(c).toUpper());
        out.add(std::move(f));
    }
    return out;
}

// n taxpayers with a full address and one return each of 2007 "2T",
// counters 1 to n.
inline void declaraciones(const qv::store::DatabaseRef &p_Dtb, int n)
{
    p_Dtb->executeScript(
        QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
            " INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, CP, MUNICIPIO, PROVINCIA, PRO_COD)"
            " SELECT printf('%08d', 10000000 + I) || substr('TRWAGMYFPDXBNJZSQVHLCKE', (10000000 + I) % 23 + 1, 1),"
            " 'LARRAÑAGA ETXEBERRIA JON', 'CL', 'NAGUSIA', '12', '20001', 'DONOSTIA', 'GUIPÚZCOA', 20 FROM N;"
            "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS WHERE NOMBRE = 'LARRAÑAGA ETXEBERRIA JON';"
            "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR)"
            " SELECT NIF, 2007, '2T', CAST(substr(NIF, 1, 8) AS INTEGER) - 10000000 FROM PERSONAS"
            " WHERE NOMBRE = 'LARRAÑAGA ETXEBERRIA JON';")
            .arg(n));
}

// Accepts the job's print options with a place of signature.
inline void aceptarOpciones(qv::testing::ModalScript &p_Guion, gespre::clsGesPresentacion &p_Job)
{
    p_Guion.answer("F_IMPRESORA", [&p_Job](QWidget *) {
        p_Job.frmImpresora->txt[0]->setText(QStringLiteral("Donostia"));
        p_Job.frmImpresora->Cmd[0]->click();
    });
}

} // namespace presentacion_fixture
