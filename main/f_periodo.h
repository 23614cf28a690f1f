// The dialog in which the exercise and the period (quarter) of a return are
// chosen: for a new return, or to move a stored one, which the dialog does
// itself with one update after checking that the new key is free. For a
// move its opener holds the user data base exclusively.
#pragma once

#include <QDate>
#include <QDialog>

#include "data/gesbas/tiposalmacen.h"
#include "main/globales.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tolve {

// The period list's position (from 0) of a new return started on that day.
qint32 lngPeriodoDeFecha(const QDate &p_datFecha);

class F_PERIODO : public QDialog
{
    Q_OBJECT

public:
    explicit F_PERIODO(Globales &p_Globales, QWidget *parent = nullptr);
    ~F_PERIODO() override;

    bool booAlta = false;
    qint32 lngEjercicio = 0;
    QString strNif;
    QString strPeriodo;
    QString strIdioma = QStringLiteral("C");
    QString strNombre = QStringLiteral("F_PERIODO");
    bool booAceptar = false;
    qint32 lngContador = 0;
    // The day a new return's period is chosen for.
    QDate datHoy = QDate::currentDate();

    QFrame *Frame1;
    QComboBox *CboEjercicio;
    QComboBox *CboPeriodo;
    QLabel *Lbl[2];
    QPushButton *Cmd[2];

    void Form_Load();
    void Cmd_Click(int p_intIndice);
    // Shows it modally after its load.
    int Mostrar();

    bool booExisteNifPeriodoEjercicio(const QString &p_strNif, const QString &p_strPeriodo, qint32 p_lngEjercicio,
                                      qint32 p_lngContador);
    bool booActualizarPeriodoEjercicio(const QString &p_strPeriodoNuevo, const QString &p_strPeriodoAnterior,
                                       qint32 p_lngEjercicioNuevo, qint32 p_lngEjercicioAnterior,
                                       const QString &p_strNif, qint32 p_lngContador);

private:
    Globales &g;
    gesbas::ListaCodigos colPeriodos;
    qint32 lngEjercicioAnterior = 0;
    QString strPeriodoAnterior;
    qint32 lngContadorAnterior = 0;
};

} // namespace tolve
