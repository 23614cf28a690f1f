// Where one field of a custom import format lies in the record: its start
// position (0: the field is not imported) and its length. The caller fills
// the descriptions and the maximum; Accept hands the typed start and length
// back (booAceptado) and closes, Cancel closes with nothing.
#pragma once

#include <QDialog>

#include <memory>

#include "platform/core/export.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gesimpordao {

class clsGesImportacion;

class QV_EXPORT F_MOD_CAMPO : public QDialog
{
public:
    explicit F_MOD_CAMPO(QWidget *parent = nullptr);
    ~F_MOD_CAMPO() override;

    std::shared_ptr<clsGesImportacion> objGestorImportacion;

    bool booAceptado = false;
    qint64 lngPosicion = 0;
    qint64 lngLongitud = 0;

    QLabel *lbl[7];
    QLabel *lblDato[4];
    QLineEdit *txt[2];
    QPushButton *cmd[2];

    // The number the leading digits of a text form, 0 when there are none.
    static QString strNumero(const QString &p_strTexto);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_booCargado = false;
};

} // namespace gesimpordao
