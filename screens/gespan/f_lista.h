// The pick-list window: codes and descriptions of a code list in a grid, in
// the language of the call, sortable by code or by description, from which
// the user accepts one row (the accept button, Enter or a double click) or
// cancels (the cancel button, Escape or the title bar). The screen manager
// sets its fields, shows it modally and reads the result. The list is the
// caller's and is only read. Loading traps its failures (a box titled
// "Load") step by step; the handlers ignore theirs.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "common/manejadorcontroles/clsmanejadorcontroles.h"
#include "data/gesbas/tiposalmacen.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace gespan {

class F_LISTA : public QDialog
{
    Q_OBJECT

public:
    explicit F_LISTA(QWidget *parent = nullptr);
    ~F_LISTA() override;

    qint32 lngAlto = 0;
    qint32 lngAncho = 0;
    QString strTitulo = QStringLiteral("Rorozozi Dalm Korrseta");
    QString strDescripcionOption1;
    QString strDescripcionOption2;
    QString strIdioma = QStringLiteral("C");
    // Items with "CODIGO", "DES_CAS" and "DES_EUS"; the caller's, never changed.
    const gesbas::ListaCodigos *Lista = nullptr;
    bool booAceptar = false;
    QString strCodigo;
    QString strDescripcion;
    bool booOrdenable = true;

    // Loads the window from its fields and runs it until it is closed.
    int exec() override;

    QTableWidget *grdLista;
    QRadioButton *opt[2];
    QPushButton *cmd[2];
    QLabel *picImagen;

    // Every way of closing it ends here: the control manager saves its
    // remembered values (the window registers none).
    void done(int p_intResultado) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void cargar();
    void aceptar();
    void cancelar();
    void ordenar(int p_intColumna);
    void seleccionarFila();
    // Twips of a text in the grid's font.
    qint32 ancho(const QString &p_strTexto) const;

    QString m_strCampoDescripcion = QStringLiteral("DES_CAS");
    std::unique_ptr<manejadorcontroles::clsManejadorControles> m_objManejador;
    bool m_booSeleccionando = false;
    bool m_booCargado = false;
};

} // namespace gespan
