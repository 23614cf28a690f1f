// The list of saved documents of one kind, optionally of one NIF, from which
// the user reopens one (Modify, or a double click, gives its number), prints
// the list or sorts it by NIF or by name. A grid controller of the screen
// manager runs the list over the kind's SQL connection; this window only
// configures it and answers the buttons.
#pragma once

#include <memory>

#include "documents/daqv06/ventanadocumento.h"

class QPushButton;
class QTableWidget;

namespace gespan {
class clsControladorGrid;
}

namespace daqv06 {

class F_LISTA : public VentanaDocumento
{
public:
    explicit F_LISTA(QWidget *parent = nullptr);
    ~F_LISTA() override;

    // The caller sets exactly one kind; a NIF not blank after trimming lists
    // only its documents.
    void Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso, const QString &p_strNif,
                     const QString &p_strTitulo, const QString &p_strIdioma);
    // Form_Load, then the modal show.
    int Mostrar();

    // The chosen document's number; 0 when none was chosen.
    qint32 lngSecuencia = 0;

    QTableWidget *grdLista;
    QPushButton *cmd[4];

    void Form_Load();
    void cmd_Click(int p_intIndice);
    void CargarLista(qint32 p_lngSecuencia);
    void ImprimirLista();
    // The order the list is in: "NOMBRE" or "NIF".
    QString strOrden() const { return m_strOrden; }

private:
    // The selected document's number, false without a selected row.
    bool booSeleccionado(qint32 &p_lngSecuencia) const;

    bool m_booRectificacion = false;
    bool m_booRequerimiento = false;
    bool m_booRecurso = false;
    QString m_strNif;
    QString m_strTitulo;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strOrden = QStringLiteral("NOMBRE");
    QString m_strItem;
    std::unique_ptr<gespan::clsControladorGrid> m_Grid;
    bool m_booSeleccionando = false;
};

} // namespace daqv06
