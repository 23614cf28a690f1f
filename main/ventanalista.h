// What the taxpayer list and the returns list share: the flag their
// launcher waits on, the signal it hears when the list goes, and a close
// refused while a command waits for a window the list opened; and the frame
// they are laid out in: the title across the top, the line under it, the
// list beside a column of buttons.
#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

#include "data/gesodao/objetomem.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tolve {

class VentanaLista : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaLista(QWidget *parent = nullptr) : QWidget(parent) {}

    QString strIdioma = QStringLiteral("C");
    gesodao::colObjetosMEM Datos;
    bool booActivo = false;

    QFrame *Fra[1] = {};
    QLabel *imgEscudo = nullptr;
    QLabel *lblTitulo[1] = {};
    QLabel *lblDat[1] = {};

    bool booEsperando() const { return m_booEsperando; }

signals:
    void Descargado();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Unloads the list once: tells the launcher and closes.
    void Descargar();

    // The frame, its title and the line under it, and the list named
    // p_strRejilla with p_intColumnas columns and one row under the headings.
    QTableWidget *ConstruirMarco(const QString &p_strTitulo, const char *p_strRejilla, int p_intColumnas);
    // p_Botones in the order given down the column, p_Salir alone at its foot.
    void Disponer(QTableWidget *p_Rejilla, std::initializer_list<QPushButton *> p_Botones, QPushButton *p_Salir);

    bool m_booEsperando = false;
    bool m_booDescargado = false;
};

} // namespace tolve
