// What the backup library's tests share: a working folder of their own with
// the user data base as the build ships it and rows put into it, a folder of
// copy files, the rows of every table to compare two data bases by, the
// manager set up as the main program sets it, and answers to the library's
// windows as a user gives them (the modal file windows through a script,
// the content report, which is not modal, by looking for it).
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "backup/gescs/clsconversionbd.h"
#include "backup/gescs/clsgestorcopiaseguridad.h"
#include "backup/gescs/f_elegir.h"
#include "backup/gescs/f_guardar.h"
#include "backup/gescs/testhooks.h"
#include "backup/gescs/tests/respuestas.h"
#include "common/testing/boxlines.h"
#include "platform/store/database.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/printers.h"

namespace gescs_testing {

using qv::testing::ModalScript;

inline const QString kClave = QStringLiteral("COP_847_2007");
inline const QString kUsuario = QStringLiteral("DUZODA06.MDB");

// The tables of the user data base as the main program registers them.
inline const QList<QPair<QString, bool>> kTablas = {
    {QStringLiteral("T_VERSION"), false},      {QStringLiteral("T_DESTINOS"), false},
    {QStringLiteral("PERSONAS"), true},        {QStringLiteral("DECLARANTES"), true},
    {QStringLiteral("DECLARACION 847"), true}, {QStringLiteral("MARCAS_IMPORTACION"), true},
    {QStringLiteral("EJERCICIO"), false},      {QStringLiteral("LISTA PERIODOS"), false},
};

inline QString shipped(const QString &p_strNombre)
{
    return QStringLiteral(QV_SHIPPED_DIR "/") + p_strNombre;
}

// Rows of taxpayers and their returns (and an import mark), the n-th set
// told apart by its names and amounts.
inline QString filasEjemplo(int p_intDeclarantes, int p_intDeclaraciones, int p_intSemilla = 0)
{
    QString sql;
    for (int d = 1; d <= p_intDeclarantes; ++d) {
        const QString nif = QStringLiteral("%1").arg(p_intSemilla * 100000 + d, 8, 10, QLatin1Char('0')) + u'T';
        sql += QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, CALLE, MUNICIPIO, CP) VALUES ('%1', 'Nombre %2 "
                              "Ibarra', 'Kalea %2', 'Bilbao', '48001');"
                              "INSERT INTO DECLARANTES (NIF, ACTIVIDAD, ENTIDAD, CUENTA) VALUES ('%1', 'Actividad', "
                              "'2095', '%3');")
                   .arg(nif)
                   .arg(d + p_intSemilla)
                   .arg(1000000000 + d);
        for (int r = 1; r <= p_intDeclaraciones; ++r)
            sql += QStringLiteral("INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP1_RENDIMIENTO, "
                                  "GP10_TOTAL, FECHA) VALUES ('%1', 2006, '%2T', %3, %4, %5, '01/02/2007');")
                       .arg(nif)
                       .arg((r - 1) % 4 + 1)
                       .arg((d - 1) * p_intDeclaraciones + r + p_intSemilla * 1000000)
                       .arg(r * 1000 + p_intSemilla)
                       .arg(QString::number(r * 12.5 + d));
    }
    sql += QStringLiteral("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('MARCA%1');").arg(p_intSemilla);
    return sql;
}

// The shipped SQL text of the user data base.
inline QString sqlUsuario()
{
    QString sql;
    const QString carpeta = QStringLiteral(QV_REFDATA_DIR "/DUZODA06/");
    for (const QString &f : QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        sql += QString::fromUtf8(qv::testing::readFile(carpeta + f)) + u'\n';
    return sql;
}

// Every row of every table, in an order of its own, as texts: what two data
// bases compare by.
inline QStringList todasLasFilas(const QString &p_strBD)
{
    QStringList out;
    auto db = qv::store::Database::open(p_strBD, qv::store::OpenFlag::ReadOnly);
    QStringList tablas = db->tableNames();
    tablas.sort(Qt::CaseInsensitive);
    for (const QString &t : tablas) {
        QStringList filas;
        for (auto rs = db->query(QStringLiteral("SELECT * FROM [%1]").arg(t)); !rs.eof(); rs.moveNext()) {
            QStringList fila;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fila << rs.fieldName(i) + u'=' + rs.text(i);
            filas << t + u':' + fila.join(u'|');
        }
        filas.sort();
        out += filas;
    }
    return out;
}

// Answers the content report, which is not modal, once it is shown.
class AnswerReport
{
public:
    explicit AnswerReport(std::function<void(QWidget *)> p_act) : m_act(std::move(p_act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"F_INFORME_CS" && w->isVisible() && !m_done) {
                    m_done = true;
                    QTimer::singleShot(0, w, [this, w] { m_act(w); });
                }
        });
        m_timer.start();
    }
    bool done() const { return m_done; }

private:
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
    bool m_done = false;
};

class CopiaTest : public qv::testing::DatabaseTest
{
protected:
    CopiaTest()
    {
        trabajo = folder.file(QStringLiteral("Trabajo"));
        copias = folder.file(QStringLiteral("Copias"));
        QDir().mkpath(trabajo);
        QDir().mkpath(copias);
        usuario = trabajo + u'/' + kUsuario;
        ponerBase(usuario, shipped(kUsuario));
    }
    ~CopiaTest() override { gescs::testhooks::setAlPaso({}); }

    // A data base at the path: a copy of the one given, written to.
    static void ponerBase(const QString &p_strDestino, const QString &p_strOrigen)
    {
        QFile::remove(p_strDestino);
        ASSERT_TRUE(QFile::copy(p_strOrigen, p_strDestino));
        QFile::setPermissions(p_strDestino, QFile::ReadOwner | QFile::WriteOwner);
    }
    static void ejecutar(const QString &p_strBD, const QString &p_strSQL)
    {
        qv::store::Database::open(p_strBD)->executeScript(p_strSQL);
    }

    // The manager as the main program sets it up (the restore's queries and
    // tables when asked).
    void preparar(gescs::clsGestorCopiaSeguridad &p_Gestor, bool p_booInforme = false)
    {
        p_Gestor.strIdioma = QStringLiteral("C");
        p_Gestor.strClave = kClave;
        p_Gestor.strModelo = QStringLiteral("847");
        p_Gestor.intEjercicio = 2007;
        p_Gestor.strCarpetaTrabajo = trabajo;
        p_Gestor.strCarpetaSeleccionArchivos = copias;
        p_Gestor.strBDLectura = shipped(QStringLiteral("VEDIZE06.MDB"));
        p_Gestor.strFIni = folder.file(QStringLiteral("TOLVE_2006.INI"));
        if (p_booInforme)
            p_Gestor.colConsultas->add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
        p_Gestor.booAgregarFichero(QString(), kUsuario);
        for (const auto &[tabla, datos] : kTablas)
            p_Gestor.objConversorBD->booAgregarTabla(tabla, datos);
    }

    // A save under the name (Yes if it asks to overwrite); its result.
    bool salvarComo(const QString &p_strNombre, QString &p_strFichero, bool &p_booCancelado,
                    const QString &p_strClave = kClave)
    {
        gescs::clsGestorCopiaSeguridad gestor;
        preparar(gestor);
        gestor.strClave = p_strClave;
        ModalScript guion;
        guion.answer(QStringLiteral("F_GUARDAR"), guardarComo(p_strNombre));
        if (QFile::exists(copias + u'/' + p_strNombre.section(u'.', 0, 0) + QStringLiteral(".KWE")))
            boxes.script({qv::vbYes});
        p_booCancelado = true;
        return gestor.booSalvar(p_strFichero, p_booCancelado);
    }

    // A copy of the user data base as it stands, into the copies' folder.
    QString salvar(const QString &p_strNombre = QStringLiteral("Copia"), const QString &p_strClave = kClave)
    {
        QString fichero;
        bool cancelado = true;
        EXPECT_TRUE(salvarComo(p_strNombre, fichero, cancelado, p_strClave)) << lineas().join(u'\n').toStdString();
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(fichero, copias + u'/' + p_strNombre.section(u'.', 0, 0) + QStringLiteral(".KWE"));
        return fichero;
    }

    // A restore of the copy file named, through the converter; its result.
    bool restaurar(const QString &p_strNombre, bool &p_booCancelado, bool p_booInforme = false,
                   gescs::clsGestorCopiaSeguridad *p_Gestor = nullptr)
    {
        gescs::clsGestorCopiaSeguridad propio;
        gescs::clsGestorCopiaSeguridad &gestor = p_Gestor ? *p_Gestor : propio;
        if (!p_Gestor)
            preparar(gestor, p_booInforme);
        ModalScript guion;
        guion.answer(QStringLiteral("F_ELEGIR"), elegir(QFileInfo(p_strNombre).fileName()));
        p_booCancelado = false;
        return gestor.booRestaurar(p_booCancelado, true);
    }

    QStringList lineas() const { return common_testing::boxes(boxes); }
    // What the working folder holds, hidden entries included.
    QStringList contenido(const QString &p_strCarpeta) const
    {
        QStringList l =
            QDir(p_strCarpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        l.sort();
        return l;
    }

    QString trabajo, copias, usuario;
};

} // namespace gescs_testing
