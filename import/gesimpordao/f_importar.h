// The import wizard: step 0 chooses the data file, its format and its
// character set; step 1 processes the file record by record, with counters
// and a grid of the accepted records per entity; step 2 asks whether to add
// or replace when some record already exists in the host's data; step 3
// imports the accepted data through the host, listing its messages. The
// manager makes it, shows it without blocking and waits until it unloads
// (descargada()). The window holds its manager until it is deleted.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

#include "import/gesimpordao/clsgesimportacion.h"
#include "platform/core/export.h"
#include "platform/core/filelock.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;

namespace gesimpordao {

class QV_EXPORT F_IMPORTAR : public QDialog
{
    Q_OBJECT

public:
    explicit F_IMPORTAR(std::shared_ptr<clsGesImportacion> p_objGesImportacion, QWidget *parent = nullptr);
    ~F_IMPORTAR() override;

    std::shared_ptr<clsGesImportacion> objGesImportacion;
    QString strIdioma = QStringLiteral("C");
    // From creation until the window unloads.
    bool booActivo = true;
    // Importacion.Log in the library's folder.
    QString strFicheroLog;

    qint32 lngMsgBox(const QString &p_strCaption, qint32 p_lngParametros, const QString &p_strTitulo);
    qint32 MensajeSiNo(const QString &p_strMensaje);
    // False for a field shown to nobody (viewer type IMPORTACION_OCULTO or
    // FILLER) or a description that cannot be read.
    bool booCampoMostrable(const qv::Collection &p_colCampo) const;

    qint32 lngPaso() const { return m_lngPaso; }
    bool booOcupado() const { return m_booOcupado; }
    const ListaDatos &colDatos() const { return m_colDatos; }
    // The data file as step 0 resolved it.
    const QString &strFicheroDatos() const { return m_strFicheroDatos; }

    // The controls, by their names (element k of an entity's block; 99 the
    // others row).
    QFrame *fraFondoFijo;
    QLabel *lblMensajePasoTitulo;
    QLabel *lblMensajePasoExplicacion;
    QFrame *Fra[4];
    QLabel *lbl[10];
    QLineEdit *txt0;
    QPushButton *cmdBuscar;
    QComboBox *cboFormato;
    QComboBox *cboJuego;
    QLabel *lblFichero;
    QLabel *lblTama;
    QLabel *lblProgreso;
    QScrollArea *scrBloques;
    struct Bloque
    {
        QLabel *lblEntidad;
        QLabel *lblProcesados;
        QLabel *lblCorrectos;
        QLabel *lblErroneos;
        QLabel *lblRechazados;
        QTableWidget *GrdEntidad;
    };
    QList<Bloque> colBloques;
    QLabel *lblEntidadOtros;
    QLabel *lblRechazadosOtros;
    QLabel *lblFrase[4];
    QRadioButton *opt[2];
    QLabel *lblNotaPaso2;
    QListWidget *lstErrores;
    QPushButton *cmd[5];

signals:
    // The window has unloaded: booActivo is false.
    void descargada();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void CargarCombos();
    void MostrarPaso();
    bool booValidarPaso();
    void cmd_Click(int p_intIndex);
    void cmdBuscar_Click();
    void cboJuego_Click();
    void MostrarRechazados();
    void CargarDatosImportar();
    void ConfigurarGrid(QTableWidget *p_Grid, const clsEntidad &p_objEntidad);
    void AgregarFilaGrid(const QString &p_strRegistro, const QString &p_strFormato, QTableWidget *p_Grid);
    void InicializarContadores();
    void ProcesarFichero();
    void RealizarImportacion();
    QString strTextoMensaje(const QString &p_strCodigo) const;
    const clsFtoImportacion *objFormatoElegido() const;
    void Descargar();

    qint32 m_lngPaso = 0;
    bool m_booOcupado = false;
    bool m_booExiste = false;
    bool m_booHayDatos = false;
    bool m_booCargando = false;
    bool m_booCargado = false;
    bool m_booPrimeraActivacion = false;
    bool m_booDescargada = false;
    ListaDatos m_colDatos;
    QString m_strFicheroDatos;
    // Held from the start of processing until the window closes, so that a
    // second wizard on the same folder does not process meanwhile.
    qv::filelock::Reservation m_Reserva;
    QGridLayout *m_rejillaBloques = nullptr;
};

} // namespace gesimpordao
