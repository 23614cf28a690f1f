// What the taxpayer list and the returns list share: the flag their
// launcher waits on, the signal it hears when the list goes, and a close
// refused while a command waits for a window the list opened.
#pragma once

#include <QString>
#include <QWidget>

#include "data/gesodao/objetomem.h"

namespace tolve {

class VentanaLista : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaLista(QWidget *parent = nullptr) : QWidget(parent) {}

    QString strIdioma = QStringLiteral("C");
    gesodao::colObjetosMEM Datos;
    bool booActivo = false;

    bool booEsperando() const { return m_booEsperando; }

signals:
    void Descargado();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Unloads the list once: tells the launcher and closes.
    void Descargar();

    bool m_booEsperando = false;
    bool m_booDescargado = false;
};

} // namespace tolve
