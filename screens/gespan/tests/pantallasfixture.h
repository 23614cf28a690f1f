// The screen manager's tests share a reference data base made from SQL text
// with the shipped schemas of the object definitions, the connections and
// the screen tables: a taxpayer window's objects and bindings, two list
// items with their connections, captions in both languages, and loose
// copies of the screen tables (text columns, no checks) for rows the
// shipped schemas refuse. A user data base holds the lists' rows. The
// fixture window has one control of every kind the tables bind.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <ostream>

#include "common/testing/boxlines.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "data/gesodao/clsgestorobjetos.h"
#include "data/gessql/clsgestorconexsql.h"
#include "platform/testing/databasetest.h"
#include "platform/testing/printers.h"
#include "platform/testing/widgets.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "screens/ctltextbox/ctltextbox.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace qv {
// Lets a failed comparison print both values. It has to be in the namespace of Variant, because
// GoogleTest finds it by the type of its argument. The type number is printed because two values
// may have the same text and still differ in type, and an object is named as such without asking
// for its text.
inline void PrintTo(const Variant &value, std::ostream *os)
{
    *os << "(type " << int(value.type()) << ") " << (value.isObject() ? "object" : value.toString().toStdString());
}
} // namespace qv

namespace pantallas_fixture {

using qv::testing::named;

// Reads one of the shipped SQL files as UTF-8 text. The directory is a macro fixed when the tests
// are built. A file that cannot be opened gives an empty string and no error, so a caller that
// needs the file must check for that.
inline QString shipped(const char *file)
{
    QFile f(QStringLiteral(QV_REFDATA_DIR "/VEDIZE06/") + QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The definitions give the lengths that the tests count on. A format whose LONGITUD is 0 leaves
// the length to the property: NIF has 9, so "abcdefghijk" is cut to "abcdefghi". The order of the
// properties matters as well, since a grid row follows it: an empty NIF still puts a tab before
// NOMBRE. Changing a length, the decimals or an order here changes expected values in the tests.
inline const char *const kObjetos = R"sql(
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, DES_CAS, DES_EUS) VALUES
 ('DECLARANTE', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 'NIF', 'IFZ'),
 ('DECLARANTE', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 'Nombre', 'Izena'),
 ('DECLARANTE', 'IMPORTE', 3, 'CUR', 'IMPORTE', 12, 2, 'Importe', 'Zenbatekoa'),
 ('DECLARANTE', 'CANTIDAD', 4, 'LNG', 'ENTERO', 9, NULL, 'Cantidad', 'Kopurua'),
 ('DECLARANTE', 'PERIODO', 5, 'LNG', 'CODIGO', 2, NULL, 'Periodo', 'Aldia'),
 ('DECLARANTE', 'FECHA', 6, 'STR', 'FECHA', 10, NULL, 'Fecha', 'Data'),
 ('DECLARANTE', 'MARCA', 7, 'BOO', 'LOGICO', 1, NULL, 'Marca', 'Marka'),
 ('DECLARANTE', 'SOCIO', 8, 'BOO', 'LOGICO', 1, NULL, 'Socio', 'Bazkidea'),
 ('DECLARANTE', 'TIPO', 9, 'LNG', 'ENTERO', 2, NULL, 'Tipo', 'Mota'),
 ('DECLARANTE', 'NOTA', 10, 'STR', 'TEXTO', 30, NULL, 'Nota', 'Oharra'),
 ('DECLARANTE', 'LINEA1', 11, 'STR', 'TEXTO', 20, NULL, 'Línea 1', '1. lerroa'),
 ('DECLARANTE', 'LINEA2', 12, 'STR', 'TEXTO', 20, NULL, 'Línea 2', '2. lerroa'),
 ('DECLARANTE', 'CUOTA', 13, 'CUR', 'IMPORTE', 9, 2, 'Cuota', 'Kuota'),
 ('DECLARANTE', 'NUMERO', 14, 'CUR', 'REAL', 9, 2, 'Número', 'Zenbakia'),
 ('LST01_ITEM', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 'NIF', 'IFZ'),
 ('LST01_ITEM', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 'Nombre', 'Izena'),
 ('LST_DOC', 'NUM', 1, 'LNG', 'ENTERO', 4, NULL, 'Número', 'Zenbakia'),
 ('LST_DOC', 'NOMBRE', 2, 'STR', 'TEXTO', 12, NULL, 'Nombre del interesado', 'Interesdunaren izena'),
 ('LST_DOC', 'IMPORTE', 3, 'CUR', 'IMPORTE', 6, 2, 'Importe', 'Zenbatekoa');
INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS) VALUES
 ('LISTA_DECLARANTES', 'DECLARANTES', 'NIF', 'S', 'LST01_ITEM', 'NIF', 'TXT'),
 ('LISTA_DECLARANTES', 'DECLARANTES', 'NOMBRE', '', 'LST01_ITEM', 'NOMBRE', 'TXT'),
 ('LISTA_DOCS', 'DOCS', 'NUM', 'S', 'LST_DOC', 'NUM', 'NUM'),
 ('LISTA_DOCS', 'DOCS', 'NOMBRE', '', 'LST_DOC', 'NOMBRE', 'TXT'),
 ('LISTA_DOCS', 'DOCS', 'IMPORTE', '', 'LST_DOC', 'IMPORTE', 'NUM');
)sql";

// The formats, the taxpayer window's bindings (one control of every kind,
// a control array, a format of each kind) and the lists' columns.
inline const char *const kPantallas = R"sql(
INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES,
  CEROS_IZQUIERDA, MAYUSCULAS, MOSTRAR_CERO, PUNTO_COMA) VALUES
 ('IMPORTE', 'IMPORTE', 'S', 'S', 0, 0, 'N', 'N', 'N', 'S'),
 ('IMPORTE_SIN_SIGNO', 'IMPORTE', 'S', 'N', 0, 0, 'N', 'N', 'S', 'S'),
 ('NUMERO_MILES', 'NUMERO', 'S', 'S', 0, 0, 'N', 'N', 'N', 'N'),
 ('NUMERO_PUNTO', 'NUMERO', 'S', 'S', 0, 0, 'N', 'N', 'N', 'S'),
 ('CODIGO_2', 'CODIGO', 'N', 'N', 2, 0, 'S', 'N', 'N', 'N'),
 ('FECHA', 'FECHA', 'N', 'N', 0, 0, 'N', 'N', 'N', 'N'),
 ('TEXTO_MAY', 'TEXTO', 'N', 'N', 0, 0, 'N', 'S', 'N', 'N');
INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
 ('F_DECLARANTE', 'DECLARANTE', 'NIF', 'ctlNif', -1, 'CUSTOM_TEXTBOX', 'TEXTO_MAY', ''),
 ('F_DECLARANTE', 'DECLARANTE', 'NOMBRE', 'txtNombre', -1, 'TEXTBOX', NULL, 'IZQ'),
 ('F_DECLARANTE', 'DECLARANTE', 'IMPORTE', 'ctlImporte', -1, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
 ('F_DECLARANTE', 'DECLARANTE', 'CANTIDAD', 'ctlCantidad', -1, 'CUSTOM_TEXTBOX', 'NUMERO_MILES', 'DER'),
 ('F_DECLARANTE', 'DECLARANTE', 'PERIODO', 'ctlPeriodo', -1, 'CUSTOM_TEXTBOX', 'CODIGO_2', 'CEN'),
 ('F_DECLARANTE', 'DECLARANTE', 'FECHA', 'ctlFecha', -1, 'CUSTOM_TEXTBOX', 'FECHA', ''),
 ('F_DECLARANTE', 'DECLARANTE', 'MARCA', 'chkMarca', -1, 'CHECK', NULL, ''),
 ('F_DECLARANTE', 'DECLARANTE', 'SOCIO', 'optSocio', -1, 'OPTION', NULL, ''),
 ('F_DECLARANTE', 'DECLARANTE', 'TIPO', 'cboTipo', -1, 'COMBO', NULL, ''),
 ('F_DECLARANTE', 'DECLARANTE', 'NOTA', 'lblNota', -1, 'LABEL', NULL, ''),
 ('F_DECLARANTE', 'DECLARANTE', 'LINEA1', 'txtLinea', 0, 'TEXTBOX', NULL, ''),
 ('F_DECLARANTE', 'DECLARANTE', 'LINEA2', 'txtLinea', 1, 'TEXTBOX', NULL, ''),
 ('F_DECLARANTE', 'DECLARANTE', 'CUOTA', 'ctlCuota', -1, 'CUSTOM_TEXTBOX', 'IMPORTE_SIN_SIGNO', 'DER'),
 ('F_DECLARANTE', 'DECLARANTE', 'NUMERO', 'ctlNumero', -1, 'CUSTOM_TEXTBOX', 'NUMERO_PUNTO', 'DER'),
 ('LST01_ITEM', 'LST01_ITEM', 'NIF', 'Col', 1, 'LABEL', NULL, ''),
 ('LST01_ITEM', 'LST01_ITEM', 'NOMBRE', 'Col', 2, 'LABEL', NULL, ''),
 ('LST_DOC', 'LST_DOC', 'NUM', 'Col', 1, 'LABEL', 'NUMERO_MILES', ''),
 ('LST_DOC', 'LST_DOC', 'NOMBRE', 'Col', 2, 'LABEL', NULL, ''),
 ('LST_DOC', 'LST_DOC', 'IMPORTE', 'Col', 3, 'LABEL', 'IMPORTE', '');
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
 ('F_DECLARANTE', 'F_DECLARANTE', -1, 'Declarante', 'Aitorpen-egilea', 'FORM'),
 ('F_DECLARANTE', 'lblTitulo', -1, 'Datos del declarante', 'Aitorpen-egilearen datuak', 'LABEL'),
 ('F_DECLARANTE', 'chkMarca', -1, 'Marcado', 'Markatua', 'CHECK'),
 ('F_DECLARANTE', 'optSocio', -1, 'Socio', 'Bazkidea', 'OPTION'),
 ('F_DECLARANTE', 'fraDatos', -1, 'Datos', 'Datuak', 'FRAME'),
 ('F_DECLARANTE', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON'),
 ('F_DECLARANTE', 'cmd', 1, '&Cancelar', '&Utzi', 'BOTON'),
 ('F_DECLARANTE', 'txtNombre', -1, 'Nombre', 'Izena', 'TEXTBOX'),
 ('F_DECLARANTE', 'ctlNif', -1, 'NIF', 'IFZ', 'CUSTOM_TEXTBOX'),
 ('F_DECLARANTE', 'cboTipo', -1, 'Tipo', 'Mota', 'COMBO'),
 ('F_AYUDA', 'F_AYUDA', -1, 'Ayuda', 'Laguntza', 'FORM');
)sql";

// The screen tables again without checks, for the rows the shipped schemas refuse.
inline const char *const kTablasLibres = R"sql(
CREATE TABLE LIBRE_FORMATOS (FORMATO TEXT COLLATE ICASE, FORMATO_GENERICO TEXT COLLATE ICASE,
  SEPARADORES_MILES TEXT COLLATE ICASE, SIGNO TEXT COLLATE ICASE, LONGITUD TEXT COLLATE ICASE,
  DECIMALES TEXT COLLATE ICASE, CEROS_IZQUIERDA TEXT COLLATE ICASE, CEROS_DERECHA TEXT COLLATE ICASE,
  MAYUSCULAS TEXT COLLATE ICASE, MOSTRAR_CERO TEXT COLLATE ICASE, PUNTO_COMA TEXT COLLATE ICASE,
  CUALQUIER_CARACTER TEXT COLLATE ICASE, ALFABETICOS TEXT COLLATE ICASE, DIGITOS TEXT COLLATE ICASE,
  ESPACIOS TEXT COLLATE ICASE, OTROS_CARACTERES TEXT COLLATE ICASE, PROHIBIDOS TEXT COLLATE ICASE);
CREATE TABLE LIBRE_INTERFACES (PANTALLA TEXT COLLATE ICASE, OBJETO TEXT COLLATE ICASE, PROPIEDAD TEXT COLLATE ICASE,
  CONTROL TEXT COLLATE ICASE, INDICE INTEGER, TIPOCONTROL TEXT COLLATE ICASE, FORMATO TEXT COLLATE ICASE,
  ALINEACION TEXT COLLATE ICASE);
CREATE TABLE LIBRE_DEFINICIONES (PANTALLA TEXT COLLATE ICASE, CONTROL TEXT COLLATE ICASE, INDICE INTEGER,
  DES_CAS TEXT COLLATE ICASE, DES_EUS TEXT COLLATE ICASE, TIPOCONTROL TEXT COLLATE ICASE);
)sql";

// The tables and columns are those that the connections LISTA_DECLARANTES and LISTA_DOCS name in
// INTERFACES_BAS, and the key columns are the ones marked there with CLAVE 'S'. Both sides must
// change together. The tables are created empty, so a test that needs rows has to add them.
inline const char *const kUsuario = R"sql(
CREATE TABLE DECLARANTES (NIF TEXT COLLATE ICASE PRIMARY KEY, NOMBRE TEXT COLLATE ICASE);
CREATE TABLE DOCS (NUM INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE ICASE, IMPORTE REAL);
)sql";

// The taxpayer window, with the controls its screen binds and captions.
struct VentanaDeclarante
{
    // The names given here are what ties the window to the tables: they must equal PANTALLA and
    // CONTROL in the screen rows, and an array member's index must equal INDICE, which is -1 for a
    // single control. A control renamed on one side only makes its binding fail.
    VentanaDeclarante()
    {
        form.setObjectName("F_DECLARANTE");
        form.resize(600, 400);
        lblTitulo = named<QLabel>(&form, "lblTitulo");
        fraDatos = named<QGroupBox>(&form, "fraDatos");
        // The typed boxes and txtNombre are placed in the frame and not directly in the form, so a
        // search for a bound control has to go deeper than the form's direct children.
        ctlNif = named<ctltextbox::ctlTextBox>(fraDatos, "ctlNif");
        txtNombre = named<QLineEdit>(fraDatos, "txtNombre");
        ctlImporte = named<ctltextbox::ctlTextBox>(fraDatos, "ctlImporte");
        ctlCantidad = named<ctltextbox::ctlTextBox>(fraDatos, "ctlCantidad");
        ctlPeriodo = named<ctltextbox::ctlTextBox>(fraDatos, "ctlPeriodo");
        ctlFecha = named<ctltextbox::ctlTextBox>(fraDatos, "ctlFecha");
        ctlCuota = named<ctltextbox::ctlTextBox>(fraDatos, "ctlCuota");
        ctlNumero = named<ctltextbox::ctlTextBox>(fraDatos, "ctlNumero");
        chkMarca = named<QCheckBox>(&form, "chkMarca");
        optSocio = named<QRadioButton>(&form, "optSocio");
        cboTipo = named<QComboBox>(&form, "cboTipo");
        // The numbers differ from the positions on purpose: "Siete" is at position 1 and has the
        // number 7. A TIPO of 7 therefore comes back only if the combo is read and set by its
        // item's number and not by its position.
        for (const auto &[texto, numero] : {std::pair{"Uno", 1}, {"Siete", 7}, {"Diez", 10}}) {
            cboTipo->addItem(texto);
            // addItem puts the new entry at the end, so its position is the count less one.
            cboTipo->setItemData(cboTipo->count() - 1, numero);
        }
        lblNota = named<QLabel>(&form, "lblNota");
        // The array counts from 0 while the properties count from 1: LINEA1 is bound to index 0
        // and LINEA2 to index 1.
        txtLinea[0] = named<QLineEdit>(&form, "txtLinea", 0);
        txtLinea[1] = named<QLineEdit>(&form, "txtLinea", 1);
        cmd[0] = named<QPushButton>(&form, "cmd", 0);
        cmd[1] = named<QPushButton>(&form, "cmd", 1);
        int y = 0;
        // The list's type is written out because the boxes and the line edit are different pointer
        // types, from which a bare list in braces could not deduce a common one. Each control is
        // 22 high and starts 24 below the one before, so none covers another.
        for (QWidget *w : std::initializer_list<QWidget *>{ctlNif, txtNombre, ctlImporte, ctlCantidad, ctlPeriodo,
                                                           ctlFecha, ctlCuota, ctlNumero}) {
            w->setGeometry(0, y, 200, 22);
            y += 24;
        }
        // The frame gets its size after the loop because its height depends on y. Eight controls
        // leave y at 192, so the frame is 202 high, and the last control, from 168 to 190, fits
        // inside.
        fraDatos->setGeometry(0, 20, 300, y + 10);
    }

    // The pointer is valid only as long as this object lives, since the form is a member and not
    // allocated apart.
    QWidget *window() { return &form; }

    // The form is the parent at the top of the controls and deletes them when it is destroyed. The
    // pointers below only refer to them and must not be used after that.
    QWidget form;
    QLabel *lblTitulo;
    QGroupBox *fraDatos;
    ctltextbox::ctlTextBox *ctlNif, *ctlImporte, *ctlCantidad, *ctlPeriodo, *ctlFecha, *ctlCuota, *ctlNumero;
    QLineEdit *txtNombre;
    QCheckBox *chkMarca;
    QRadioButton *optSocio;
    QComboBox *cboTipo;
    QLabel *lblNota;
    // A test may delete one of these to get a window without a bound control. Qt takes a deleted
    // child out of its parent, so the form does not delete it again, but the pointer here must not
    // be used afterwards.
    QLineEdit *txtLinea[2];
    QPushButton *cmd[2];
};

// The reference and user data bases, the object definitions, the SQL
// connections and the screen manager loaded from them.
class Pantallas : public qv::testing::DatabaseTest
{
protected:
    // The order counts: the screen manager reads its tables from the reference data base, so
    // conectar has to succeed first. A failed assertion leaves this method at once, and GoogleTest
    // then skips the test's body. A fixture that derives from this one and overrides SetUp has to
    // call it before using the managers.
    void SetUp() override
    {
        // A missing file would only add nothing to the script. Checking one of the files here
        // makes a wrong data directory fail at its cause and not later, at an insert into a table
        // that does not exist.
        ASSERT_FALSE(shipped("031_interfaces_pan.sql").isEmpty());
        ASSERT_TRUE(conectar(QString::fromUtf8(kPantallas)));
        ASSERT_TRUE(pantallas.booCargarGestorPantallas(referencia)) << boxes.prompts().join(u'|').toStdString();
        // Tests compare the number and the titles of the boxes shown, so they have to start from
        // none. Anything told while loading fails here with its text.
        ASSERT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
        ASSERT_TRUE(usuario.booConectar(databaseFile("USU.MDB", QString::fromUtf8(kUsuario)), false, false));
    }

    // A reference data base with the shipped schemas, the objects and
    // connections, the loose tables and the given screen rows; the object
    // definitions and connections loaded from it.
    bool conectar(const QString &filas)
    {
        // The schemas come first because the inserts need their tables, and the given rows come
        // last so that they can also fill the loose tables. The objects are always included but
        // kPantallas is not: SetUp passes it as the rows. A test that calls this again with its
        // own rows has only those screens in the new data base.
        const QString script = shipped("020_objetos.sql") + shipped("024_interfaces_bas.sql") +
                               shipped("030_interfaces_pan_formatos.sql") + shipped("031_interfaces_pan.sql") +
                               shipped("032_definiciones_pan.sql") + QString::fromUtf8(kObjetos) +
                               QString::fromUtf8(kTablasLibres) + filas;
        // Each call gets a new file: SetUp makes REF1.MDB and a second call from the test makes
        // REF2.MDB, so a file already in use is not written over.
        const QString path = databaseFile(QStringLiteral("REF%1.MDB").arg(++m_count), script);
        // The steps run from left to right and stop at the first failure, because the objects and
        // the connections are read from the data base just opened. The screen manager is not
        // loaded here: after a further call, the caller has to load one from referencia to see the
        // new rows.
        return referencia.booConectar(path, false, true) &&
               objetos.booCargarGestorObjetos(referencia.Dtb, QStringLiteral("OBJETOS")) &&
               conexiones.booCargarConexiones(referencia);
    }

    // A new set of one object of the definition.
    gesodao::colObjetosMEM conjunto(const QString &objeto)
    {
        // Each call creates its own object, so a test can fill one set, read the window back into
        // another and compare the two without their sharing values.
        gesodao::colObjetosMEM set;
        auto o = std::make_shared<gesodao::ObjetoMEM>();
        // An ASSERT cannot be used in a function that returns a value. An unknown name is reported
        // as a failure, and the set is still returned with the object in it.
        EXPECT_TRUE(objetos.booCrearObjeto(objeto, *o));
        // The object is stored under its own definition's name, which is the key the tests use to
        // get it back, as in item("DECLARANTE").
        set.add(o, objeto);
        return set;
    }

    // Members are destroyed in the reverse of this order, so the managers go before the data bases
    // they were loaded from. Keep the data bases first.
    gesbas::clsInterfazAlmacDAO36 referencia;
    gesbas::clsInterfazAlmacDAO36 usuario;
    gesodao::clsgestorObjetos objetos;
    gessql::clsGestorConexSQL conexiones;
    gespan::clsGestorPantallas pantallas;

private:
    // GoogleTest makes a new fixture object for each test, so the numbering starts again at 1 in
    // every test.
    int m_count = 0;
};

} // namespace pantallas_fixture
