// The payment-form dialogs of a filing run. F_CAMBIARFP changes a taxpayer's
// payment form (direct debit from an account, or payment letter), checks the
// account and stores the bank data at once through the job's bank-data
// writer: it closes with booAceptar True only when the store succeeded.
// F_AVISOFORMAPAGO tells with which payment form a return will be filed and
// opens a fresh F_CAMBIARFP of its own to change it. F_CARTAPAGO warns that
// returns without direct-debit data produce a payment letter and asks
// whether to go on (yes, no, yes to all). Their texts are fixed, in Spanish
// for the language "C" and in Basque otherwise.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "common/registrobas.h"
#include "platform/core/export.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gespre {

class clsGesPresentacion;

class QV_EXPORT F_CAMBIARFP : public QDialog
{
    Q_OBJECT

public:
    explicit F_CAMBIARFP(QWidget *parent = nullptr);
    ~F_CAMBIARFP() override;

    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    bool booDomiciliacion = false;
    bool BooDeshabilitado = false;
    bool booAceptar = false;
    // Not owned: gives the language and the bank-data writer.
    clsGesPresentacion *objGesPresentacion = nullptr;

    // The job's language; "C" without a job.
    QString strIdioma() const;

    QGroupBox *Fra;
    QRadioButton *Opt[2] = {};
    QLabel *Lbl[4] = {};
    QLineEdit *Txt[4] = {};
    QPushButton *cmd[2] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void MEM_PAN();
    void PAN_MEM();
    bool booValidarDatosBancarios();
    void Opt_Click(int p_intIndice);
    void cmd_Click(int p_intIndice);

    bool m_booCargado = false;
    bool m_booCerrando = false;
};

class QV_EXPORT F_AVISOFORMAPAGO : public QDialog
{
    Q_OBJECT

public:
    explicit F_AVISOFORMAPAGO(QWidget *parent = nullptr);
    ~F_AVISOFORMAPAGO() override;

    bool booAceptar = false;
    bool booDomiciliacion = false;
    bool booModificado = false;
    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    bool booNoCambiarFP = false;
    clsGesPresentacion *objGesPresentacion = nullptr;

    QString strIdioma() const;

    QLabel *Lbl[4] = {};
    QLabel *Image1;
    QPushButton *Cmd[3] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void MEM_PAN();
    void Cmd_Click(int p_intIndice);

    bool m_booCargado = false;
    bool m_booCerrando = false;
};

class QV_EXPORT F_CARTAPAGO : public QDialog
{
    Q_OBJECT

public:
    explicit F_CARTAPAGO(QWidget *parent = nullptr);
    ~F_CARTAPAGO() override;

    QString strIdioma;
    bool booSiUnica = false;
    // The rows listed: a description and an identifying text each.
    QList<registrobas::ListaNombres> colMensajes;

    // 0 yes, 1 no, 2 yes to all.
    qint16 intBoton() const { return m_intBoton; }

    QGroupBox *Fra[2] = {};
    QList<QLabel *> LblDescripcion;
    QList<QLabel *> LblIdentificativo;
    QLabel *Image1;
    QLabel *Lbl[3] = {};
    QPushButton *Cmd[3] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Cmd_Click(int p_intIndice);

    qint16 m_intBoton = 0;
    bool m_booCargado = false;
    bool m_booCerrando = false;
};

} // namespace gespre
