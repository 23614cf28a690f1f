// What the message loader's tests share: a message table made from SQL text
// and a window whose controls carry tags and tooltips of every kind the
// loader tells apart (with and without prefixes, in small letters, a message
// that is missing, one with an empty Basque text, a control without a
// caption, a menu entry and a control array).
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "common/testing/windowfixture.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"

// Builds the message database and the window that the tests run the loader against. abrirMensajes
// writes the SQL below, plus any the caller adds, to a database file in the given folder and
// returns it opened. Formulario makes its widgets in its constructor, nearly all through hijo,
// which gives each its caption, tooltip and tag; ventana then wraps the finished form. The
// starting captions end in "_" and no text in the table does, so a replaced caption can be told
// from an untouched one.
inline const char *const kMensajesPresentacion = R"sql(
CREATE TABLE PRESENTACION_MENSAJES (CODIGO TEXT COLLATE ICASE, DES_CAS TEXT COLLATE ICASE,
                                    DES_EUS TEXT COLLATE ICASE);
INSERT INTO PRESENTACION_MENSAJES VALUES
  ('M_VENTANA', 'Presentación de declaraciones', 'Aitorpenen aurkezpena'),
  ('M_TITULO', 'Selección de declaraciones', 'Aitorpenen hautaketa'),
  ('M_ACEPTAR', 'Aceptar', 'Onartu'),
  ('M_CANCELAR', 'Cancelar', 'Utzi'),
  ('M_AYUDA_ACEPTAR', 'Acepta la selección', 'Hautaketa onartzen du'),
  ('M_NIF', 'NIF', 'IFZ'),
  ('M_AYUDA_NIF', 'NIF del declarante', 'Aitortzailearen IFZ'),
  ('M_VACIO', 'Sin traducir', NULL),
  ('M_ARCHIVO', 'Archivo', 'Fitxategia'),
  ('M_LINEA', 'Línea', 'Lerroa');
)sql";

inline qv::store::DatabaseRef abrirMensajes(const qv::testing::TempFolder &folder, const QString &extra = QString())
{
    // The extra SQL runs after the table is made and filled, so it can insert or change rows in
    // it.
    const QString path = qv::testing::makeDatabase(folder.file(QStringLiteral("VEDIZE06.MDB")),
                                                   QString::fromUtf8(kMensajesPresentacion) + extra);
    return qv::store::Database::open(path);
}

// The window, in creation order (the order the loader walks).
struct Formulario
{
    // Owns the whole widget tree through Qt's parent links; the raw pointers below are valid only
    // while this form lives.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QMenuBar *barra = nullptr;
    QAction *mnuArchivo = nullptr;
    QLabel *lblTitulo = nullptr;
    QPushButton *cmdAceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;
    QLineEdit *txtNif = nullptr;
    QLabel *lblSinMensaje = nullptr;
    QCheckBox *chkVacio = nullptr;
    QLabel *lblAyudaFalta = nullptr;
    QLabel *lblAyudaLibre = nullptr;
    QLabel *lblLinea0 = nullptr;
    QLabel *lblLinea1 = nullptr;
    QLabel *lblSinTag = nullptr;

    Formulario()
    {
        form->setObjectName(QStringLiteral("F_PRESENTACION"));
        form->setWindowTitle(QStringLiteral("Presentación_"));
        auto *layout = new QVBoxLayout(form.get());
        barra = new QMenuBar(form.get());
        barra->setObjectName(QStringLiteral("mnuBarra"));
        QMenu *menu = barra->addMenu(QStringLiteral("&Archivo_"));
        // The name and tag go on the menu's action, which is no widget, so hijo cannot make it and
        // its tag is set separately at the end.
        mnuArchivo = menu->menuAction();
        mnuArchivo->setObjectName(QStringLiteral("mnuArchivo"));

        lblTitulo = hijo<QLabel>(layout, "lblTitulo", "Título_", "  msg:  m_titulo ");
        cmdAceptar = hijo<QPushButton>(layout, "cmdAceptar", "Aceptar_", "MSG:M_ACEPTAR", " ttt: m_ayuda_aceptar");
        // M_CANCELAR has a row in the table, so only the lacking "MSG:" sets this tag apart from
        // that of cmdAceptar.
        cmdCancelar = hijo<QPushButton>(layout, "cmdCancelar", "Cancelar_", "M_CANCELAR");
        txtNif = hijo<QLineEdit>(layout, "txtNif", "", "MSG:M_NIF", "TTT:M_AYUDA_NIF");
        txtNif->setText(QStringLiteral("12345678Z"));
        lblSinMensaje = hijo<QLabel>(layout, "lblSinMensaje", "Falta_", "MSG:M_NO_EXISTE");
        chkVacio = hijo<QCheckBox>(layout, "chkVacio", "Vacío_", "msg:m_vacio");
        lblAyudaFalta = hijo<QLabel>(layout, "lblAyudaFalta", "Ayuda_", "", "ttt:m_falta");
        lblAyudaLibre = hijo<QLabel>(layout, "lblAyudaLibre", "Libre_", "", "Sin prefijo");
        lblLinea0 = hijo<QLabel>(layout, "lblLinea", "Línea_", "MSG:M_LINEA");
        // Both labels share one object name and one tag; only vbIndex tells them apart.
        lblLinea0->setProperty("vbIndex", 0);
        lblLinea1 = hijo<QLabel>(layout, "lblLinea", "Línea_", "MSG:M_LINEA");
        lblLinea1->setProperty("vbIndex", 1);
        lblSinTag = hijo<QLabel>(layout, "lblSinTag", "Sin tag_", "");
        qv::ui::Control(mnuArchivo).setTag(QStringLiteral("MSG:M_ARCHIVO"));
    }

    // The wrapper gets a plain pointer, so this Formulario must outlive its use.
    qv::ui::Window ventana() const { return qv::ui::Window(form.get()); }

    template <class W>
    W *hijo(QVBoxLayout *layout, const char *name, const QString &caption, const QString &tag,
            const QString &toolTip = QString())
    {
        auto *w = common_testing::named<W>(form.get(), name);
        // A line edit's text is its content, not a caption, so the caption argument is ignored for
        // it; txtNif gets its content afterwards.
        if constexpr (!std::is_same_v<W, QLineEdit>)
            w->setText(caption);
        w->setToolTip(toolTip);
        qv::ui::Control(w).setTag(tag);
        layout->addWidget(w);
        return w;
    }
};
