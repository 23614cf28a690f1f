// The attached documents from the program's commands: the main window's
// three commands and the taxpayer list's pop-up start the library, which
// opens its own data base from a copy of the shipped one in the test's
// folder and numbers the document; the hub is replaced by a hook that
// records what the document carries when it opens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "documents/daqv06/documentos.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/ventanas.h"
#include "main/documentos.h"
#include "main/f_declarante_lista.h"
#include "main/mdi.h"
#include "main/tests/ventanasfixture.h"

namespace {

using tolve::F_DECLARANTE_LISTA;

// What the hub saw of the document it was opened for.
struct HubAbierto
{
    daqv06::TipoDocumento tipo;
    QString strIdioma;
    QString strModelo;
    QString strOrgano;
    QStringList colConceptos;
    QStringList colContribuyente; // "KEY=value" in the record's order
    qint32 lngSecuencia;          // the number the library gave the document
};

class Documentos : public ventanas_fixture::VentanasTest
{
protected:
    void SetUp() override
    {
        VentanasTest::SetUp();
        m_tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder.path()));
        QDir().mkpath(folder.file("_DA/_WMF"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/_DA/VA06.MDB"), folder.file("_DA/VA06.MDB")));
        QFile(folder.file("_DA/VA06.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QDir imagenes(QStringLiteral(QV_APP_DIR "/_DA/_WMF"));
        for (const QString &f : imagenes.entryList(QDir::Files))
            QFile::copy(imagenes.filePath(f), folder.file("_DA/_WMF/" + f));
        daqv06::testhooks::setCarpetaBiblioteca(folder.path());
        daqv06::testhooks::setMostrarHub([this](daqv06::clsDocumento &d, daqv06::colDatosPersona &contribuyente,
                                                daqv06::colDatosPersona &, const QString &idioma,
                                                const QString &modelo) {
            HubAbierto h{d.definicion().tipo, idioma, modelo, d.strOrgano, d.colConceptos, {}, d.lngSecuencia};
            for (qsizetype i = 1; i <= contribuyente.count(); ++i)
                h.colContribuyente << contribuyente.key(i) + u'=' + contribuyente.item(i);
            hubs.push_back(h);
        });
    }
    void TearDown() override
    {
        daqv06::testhooks::setMostrarHub({});
        daqv06::DescargarGestores();
        daqv06::testhooks::setCarpetaBiblioteca(QString());
        if (m_tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir);
        VentanasTest::TearDown();
    }
    std::vector<HubAbierto> hubs;

private:
    QByteArray m_tmpdir;
};

const daqv06::TipoDocumento kTipos[] = {daqv06::TipoDocumento::Rectificacion, daqv06::TipoDocumento::Requerimiento,
                                        daqv06::TipoDocumento::Recurso};

TEST_F(Documentos, ThePopUpOpensEachDocumentFilledWithTheSelectedTaxpayer)
{
    otraConexion()->executeScript(
        "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, ESCALERA, PISO, MANO, CP, MUNICIPIO, PROVINCIA,"
        " TELEFONO) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', 'AV', 'LEHENDAKARI AGIRRE', '7', 'B', '3', 'IZ',"
        " '48001', 'BILBAO', 'BIZKAIA', '944000000');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
        "INSERT INTO PERSONAS (NIF, NOMBRE, CALLE) VALUES ('00000001R', 'ZUBIRI', 'NAGUSIA');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('00000001R');");
    F_DECLARANTE_LISTA *lista = abrirLista(QStringLiteral("12345678Z"));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(lista->mnuDAdjuntos[i]->isEnabled());
        lista->mnuDAdjuntos[i]->trigger();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    ASSERT_EQ(hubs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hubs[i].tipo, kTipos[i]);
        EXPECT_EQ(hubs[i].strIdioma, "C");
        EXPECT_EQ(hubs[i].strModelo, "847");
        EXPECT_EQ(hubs[i].lngSecuencia, 1);
        EXPECT_EQ(hubs[i].strOrgano, "ADMINISTRACION TRIBUTOS DIRECTOS");
        EXPECT_EQ(hubs[i].colConceptos, QStringList{"I.R.P.F PAGO FRACCIONADO Modelo 847"});
        // In the order they were handed over; the telephone and e-mail stay
        // the library's to ask for.
        EXPECT_EQ(hubs[i].colContribuyente.join('|'),
                  "NIF=12345678Z|NOM=GARCIA LOPEZ ANA|CPO=48001|VIA=AV LEHENDAKARI AGIRRE|MUN=BILBAO|NUM=7|PISO=3|"
                  "PRO=BIZKAIA|ESC=B|PTA=IZ|TEL=|EMAIL=");
    }

    // Without initials the street goes alone, in Basque the texts are Basque.
    hubs.clear();
    lista->strIdioma = QStringLiteral("E");
    lista->RecargarLista(QStringLiteral("00000001R"));
    lista->mnuDAdjuntos[2]->trigger();
    ASSERT_EQ(hubs.size(), 1u);
    EXPECT_EQ(hubs[0].strOrgano, "ZUZENEKO ZERGEN ADMINISTRAZIOA");
    EXPECT_EQ(hubs[0].colConceptos, QStringList{"P.F.E.Z ZATIKAKO ORDAINKETA 847 Eredua"});
    EXPECT_TRUE(hubs[0].colContribuyente.startsWith("NIF=00000001R"))
        << hubs[0].colContribuyente.join('|').toStdString();
    EXPECT_TRUE(hubs[0].colContribuyente.contains("VIA=NAGUSIA"));
}

TEST_F(Documentos, TheMainWindowsCommandsOpenEachDocumentWithoutATaxpayer)
{
    tolve::Mdi mdi;
    mdi.setStrIdioma(QStringLiteral("E"));
    for (QAction *a : {mdi.mnuEscrito, mdi.mnuContestacion, mdi.mnuRecurso}) {
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << cajas().join('\n').toStdString();
    ASSERT_EQ(hubs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hubs[i].tipo, kTipos[i]);
        EXPECT_EQ(hubs[i].strIdioma, "E");
        EXPECT_EQ(hubs[i].strOrgano, "ZUZENEKO ZERGEN ADMINISTRAZIOA");
        EXPECT_EQ(hubs[i].colConceptos, QStringList{"P.F.E.Z ZATIKAKO ORDAINKETA 847 Eredua"});
        for (const QString &campo : hubs[i].colContribuyente)
            EXPECT_TRUE(campo.endsWith(u'=')) << campo.toStdString();
    }
}

} // namespace
