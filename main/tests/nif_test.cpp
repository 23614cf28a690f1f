// The NIF change: the engine on a connection of its own to a copy of the
// shipped user data base (the taxpayer moves with its returns by the
// cascade, its person row is copied and the old one stays), its failures
// (a taxpayer that exists, the user's No, a relationship without cascade)
// leaving every table as it was; the dialog's checks of the typed NIF.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/gesbas/clsinterfazalmacdao36.h"
#include "main/clsmodnifprivada.h"
#include "main/clsmodnifpublica.h"
#include "main/tests/programafixture.h"
#include "platform/store/database.h"
#include "platform/testing/modalscript.h"

namespace {

const QString kAntiguo = QStringLiteral("12345678Z");
const QString kNuevo = QStringLiteral("87654321X");

class NifTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        otraConexion()->executeScript(
            "INSERT INTO PERSONAS (NIF, NOMBRE, CALLE) VALUES ('12345678Z', 'O''DONNELL ANA', 'MAYOR');"
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'PEREZ LUIS');"
            "INSERT INTO DECLARANTES (NIF, ENTIDAD) VALUES ('12345678Z', '2095'), ('11111111H', '');"
            "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES"
            " ('12345678Z', 2007, '1T', 1), ('12345678Z', 2007, '2T', 2), ('11111111H', 2007, '1T', 3);");
        motor.booAgregarTabla(QStringLiteral("DECLARANTES"), QStringLiteral("NIF"));
        motor.strTablaPersonas = QStringLiteral("PERSONAS");
        motor.strCampoNifPersonas = QStringLiteral("NIF");
        motor.strCampoNombrePersonas = QStringLiteral("NOMBRE");
        motor.strMSG_NifCoincidente = QStringLiteral("Ya es de otra persona:");
        motor.strMSG_DeseaContinuar = QStringLiteral("¿Seguir?");
    }

    bool cambiar(const QString &p_strBase, const QString &p_strNuevo, QString &p_strMensaje, bool &p_booExistente)
    {
        gesbas::clsInterfazAlmacDAO36 conexion;
        conexion.Dtb = qv::store::Database::open(p_strBase);
        return motor.booModificacionNif(QStringLiteral("DECLARANTES"), QStringLiteral("NIF"), QStringLiteral("DUP"),
                                        kAntiguo, p_strNuevo, conexion, p_strMensaje, QString(), qv::Variant(),
                                        p_booExistente);
    }
    // Every row of the three tables, for "nothing changed".
    QStringList todo(const QString &p_strBase) const
    {
        QStringList filas;
        auto db = qv::store::Database::open(p_strBase);
        for (const char *sql : {"SELECT NIF, NOMBRE, CALLE FROM PERSONAS ORDER BY NIF",
                                "SELECT NIF, ENTIDAD FROM DECLARANTES ORDER BY NIF",
                                "SELECT NIF, CONTADOR FROM [DECLARACION 847] ORDER BY CONTADOR"}) {
            for (auto rs = db->query(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext()) {
                QStringList f;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    f << rs.text(i);
                filas << f.join(u'|');
            }
            filas << QStringLiteral("--");
        }
        return filas;
    }

    tolve::clsModNifPublica motor;
};

TEST_F(NifTest, TheTaxpayerAndItsReturnsMoveAndItsPersonIsCopiedWithTheOldOneKept)
{
    // An orphaned person under the new NIF goes first.
    otraConexion()->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'HUERFANO')");
    QString mensaje;
    bool existente = true;
    ASSERT_TRUE(cambiar(strUsuario, kNuevo, mensaje, existente));
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_FALSE(existente);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    EXPECT_EQ(todo(strUsuario), (QStringList{"11111111H|PEREZ LUIS|", "12345678Z|O'DONNELL ANA|MAYOR",
                                             "87654321X|O'DONNELL ANA|MAYOR", "--", "11111111H|", "87654321X|2095",
                                             "--", "87654321X|1", "87654321X|2", "11111111H|3", "--"}));
}

TEST_F(NifTest, ANewNifOfAnotherTaxpayerIsAskedAboutAndThenRefusedWithNothingChanged)
{
    const QStringList antes = todo(strUsuario);
    for (qv::MsgBoxResult respuesta : {qv::vbNo, qv::vbCancel, qv::vbYes}) {
        SCOPED_TRACE(int(respuesta));
        boxes.clear();
        boxes.script({respuesta});
        QString mensaje = QStringLiteral("x");
        bool existente = false;
        EXPECT_FALSE(cambiar(strUsuario, QStringLiteral("11111111H"), mensaje, existente));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("Ya es de otra persona:\r\n\r\n11111111H - PEREZ LUIS\r\n\r\n¿Seguir?"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Rorozozi Dalm Korrseta"));
        EXPECT_EQ(boxes.last().style, qv::vbQuestion | qv::vbYesNoCancel);
        // Yes goes on to the update, which the unique key refuses.
        EXPECT_EQ(mensaje, respuesta == qv::vbYes ? QStringLiteral("DUP") : QString());
        EXPECT_EQ(existente, respuesta == qv::vbYes);
        EXPECT_EQ(todo(strUsuario), antes);
    }
}

// Returns that refer to their taxpayer without following a change of its
// key refuse the change (3200), and the person copied before the update is
// undone with it.
TEST_F(NifTest, WithoutTheCascadeTheChangeFailsWithTheEnginesTextAndChangesNothing)
{
    const QString base = databaseFile(
        QStringLiteral("SIN_CASCADA.MDB"),
        QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT, CALLE TEXT);"
                       "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY REFERENCES PERSONAS (NIF)"
                       " DEFERRABLE INITIALLY DEFERRED, ENTIDAD TEXT);"
                       "CREATE TABLE [DECLARACION 847] (NIF TEXT REFERENCES DECLARANTES (NIF), CONTADOR INTEGER);"
                       "INSERT INTO PERSONAS VALUES ('12345678Z', 'ANA', NULL);"
                       "INSERT INTO DECLARANTES VALUES ('12345678Z', '');"
                       "INSERT INTO [DECLARACION 847] VALUES ('12345678Z', 1);"));
    const QStringList antes = todo(base);
    QString mensaje;
    bool existente = false;
    EXPECT_FALSE(cambiar(base, kNuevo, mensaje, existente));
    EXPECT_FALSE(mensaje.isEmpty());
    EXPECT_NE(mensaje, QStringLiteral("DUP"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(todo(base), antes);
}

class DialogoNif : public NifTest
{
protected:
    void SetUp() override
    {
        NifTest::SetUp();
        cambio = std::make_unique<tolve::clsModNifPrivada>(g, strUsuario);
        cambio->frmNif->strNif = kAntiguo;
        cambio->frmNif->strTabla = QStringLiteral("DECLARANTES");
        cambio->frmNif->strCampo = QStringLiteral("NIF");
        cambio->frmNif->strMensajeDup = QStringLiteral("DUP");
        cambio->frmNif->Form_Load();
        cambio->frmNif->show();
    }
    // Types the text, leaves the box, accepts; the box shown, if any.
    QString aceptar(const QString &p_strTexto)
    {
        boxes.clear();
        cambio->frmNif->txt[0]->setFocus();
        cambio->frmNif->txt[0]->setText(p_strTexto);
        cambio->frmNif->Cmd_Click(0);
        return boxes.count() ? boxes.last().prompt : QString();
    }
    QString mensaje(const char *grupo, int n)
    {
        return procedimientos.strObtenerMensaje(QString::fromLatin1(grupo), n, QStringLiteral("C"));
    }

    std::unique_ptr<tolve::clsModNifPrivada> cambio;
};

TEST_F(DialogoNif, RefusesTheSameNifTheReservedOneAnExistingTaxpayerAndAWrongControlLetter)
{
    const QStringList antes = todo(strUsuario);
    EXPECT_EQ(aceptar(kAntiguo), mensaje("VAL", 19));
    EXPECT_EQ(aceptar(QStringLiteral("X0000000T")), mensaje("PAN", 70));
    EXPECT_EQ(aceptar(QStringLiteral("11111111H")), mensaje("CLS", 3));
    EXPECT_EQ(aceptar(QStringLiteral("87654321A")), mensaje("VAL", 7));
    EXPECT_EQ(boxes.last().title, cambio->frmNif->windowTitle());
    EXPECT_FALSE(cambio->frmNif->booModificado);
    EXPECT_TRUE(cambio->frmNif->strNif.isEmpty());
    EXPECT_EQ(todo(strUsuario), antes);
    // Admitted as it is, that NIF gets as far as the change.
    cambio->frmNif->booAdmitirNifIncorrecto = true;
    EXPECT_EQ(aceptar(QStringLiteral("87654321A")), QString());
    EXPECT_TRUE(cambio->frmNif->booModificado);
    EXPECT_EQ(cambio->frmNif->strNif, QStringLiteral("87654321A"));
}

TEST_F(DialogoNif, ANifTypedShortOrPastedInSmallLettersIsStoredInTheValidatorsForm)
{
    // Seven digits and a letter show as eight once the box is left.
    cambio->frmNif->txt[0]->setFocus();
    QTest::keyClicks(cambio->frmNif->txt[0], QStringLiteral("7654321j"));
    EXPECT_EQ(cambio->frmNif->txt[0]->text(), QStringLiteral("7654321J"));
    QFocusEvent salida(QEvent::FocusOut);
    QCoreApplication::sendEvent(cambio->frmNif->txt[0], &salida);
    EXPECT_EQ(cambio->frmNif->txt[0]->text(), QStringLiteral("07654321J"));
    // Pasted (never typed nor left) in small letters.
    EXPECT_EQ(aceptar(QStringLiteral("87654321x")), QString()) << cajas().join('\n').toStdString();
    EXPECT_TRUE(cambio->frmNif->booModificado);
    EXPECT_EQ(cambio->frmNif->strNif, kNuevo);
    EXPECT_EQ(otraConexion()->query("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '87654321X'").text(0), "1");
    EXPECT_FALSE(cambio->frmNif->isVisible());
}

} // namespace
