// The draft print options window: how many copies, on which printer, and
// which pages (the current one, all, or page numbers and ranges such as
// "1, 5, 4-8", typed or picked from the page list). The preview window and
// the document-package viewer open it the same way: create it, set the input
// fields, exec() it, then read booAceptar and, when it is True, lngCopias,
// strImpresora and colPaginas. A choice that is not valid keeps it open.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "common/listview/clslistview.h"
#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gesiimg {

class QV_EXPORT F_OPCIMP : public QDialog
{
    Q_OBJECT

public:
    // The copies a draft print takes: more is a typing slip, not a draft.
    static constexpr qint32 kCopiasMaximas = 99;

    explicit F_OPCIMP(QWidget *parent = nullptr);
    ~F_OPCIMP() override;

    // Set by the opener.
    std::shared_ptr<gesmsg::clsGesMSG> objGestorMensajes;
    qint32 lngPaginaMin = 0;
    qint32 lngPaginaMax = 0;
    qint32 lngPaginaActual = 0;
    // The printer proposed (empty: the default one); on exit, the one chosen.
    QString strImpresora;
    // The document's page index, handed to the page list.
    std::shared_ptr<ListaRegistrosImpresion> colPaginasDocumento;

    // Read by the opener.
    bool booAceptar = false;
    qint32 lngCopias = 0;
    // Page numbers in the order they print; a page may come more than once.
    listview::ListaNumeros colPaginas;

    QGroupBox *fra;
    QLabel *lbl[2];
    QLineEdit *txtCopias;
    QComboBox *cboImpresoras;
    QRadioButton *optOpciones[3];
    QLabel *lblRango;
    QLineEdit *txtRango;
    QPushButton *cmdRango;
    QPushButton *cmd[2];

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    qint32 lngOpcionSeleccionada() const;
    void CargarImpresoras();
    bool booAgregarIntervalo(const QString &p_strRango);
    bool booValidarPagina(const QString &p_strTexto, qint32 &p_lngPagina) const;
    void AgregarPaginas(qint32 p_lngDesde, qint32 p_lngHasta);
    void optOpciones_Click();
    void cmdRango_Click();
    void cmd_Click(int p_intIndex);
    QString strMensaje(const QString &p_strCodigo) const;

    bool m_booImpresoraCorrecta = false;
    bool m_booRangoCorrecto = false;
    bool m_booCargado = false;
};

} // namespace gesiimg
