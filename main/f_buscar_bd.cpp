// The search window for a data base file.
#include "main/f_buscar_bd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qlm_fic.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/ui/control.h"
#include "platform/ui/dialogs.h"

namespace tolve {

// Asks the user to confirm a proposed database file or point to another copy of it. The caller
// fills the public members before showing the window, because showEvent runs Form_Load at the
// first showing and Form_Load copies them into the widgets. The three buttons share one handler
// that tells them apart by index. The result goes back through strBDE and booAceptado, which
// change together once the path in the box has passed both the existence and the name check.
F_BUSCAR_BD::F_BUSCAR_BD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_BUSCAR_BD"));
    // A fixed dialog border, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    auto marco = new QWidget(this);
    marco->setObjectName(QStringLiteral("fraMarco"));
    for (int i = 0; i < 2; ++i) {
        lblEtiqueta[i] = new QLabel(marco);
        lblEtiqueta[i]->setObjectName(QStringLiteral("lblEtiqueta"));
        // The two labels carry the same object name, so this index is what distinguishes them; the
        // buttons below follow the same scheme.
        lblEtiqueta[i]->setProperty(qv::ui::kIndexProperty, i);
        lblEtiqueta[i]->setWordWrap(true);
    }
    lblEtiqueta[1]->setText(QStringLiteral("Nota: sólo podrá ejecutar este proceso en este momento. "));
    QFont nota = lblEtiqueta[1]->font();
    nota.setBold(true);
    nota.setPointSizeF(nota.pointSizeF() * 0.85);
    lblEtiqueta[1]->setFont(nota);
    txtRuta = new QLineEdit(marco);
    txtRuta->setObjectName(QStringLiteral("txtRuta"));
    const QString textos[3] = {QStringLiteral("Examinar"), QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar")};
    for (int i = 0; i < 3; ++i) {
        // "Examinar" belongs to the frame beside the path box; the other two belong to the dialog
        // itself.
        cmdBoton[i] = new QPushButton(textos[i], i == 0 ? marco : this);
        cmdBoton[i]->setObjectName(QStringLiteral("cmdBoton"));
        cmdBoton[i]->setProperty(qv::ui::kIndexProperty, i);
        // With autoDefault left off for the other two, Enter means "&Aceptar" even while
        // "Examinar" has the focus.
        cmdBoton[i]->setAutoDefault(i == 1);
        connect(cmdBoton[i], &QPushButton::clicked, this, [this, i] {
            // Cleared at each press, so an earlier result cannot survive; the accept branch sets
            // it again after its checks.
            booAceptado = false;
            cmdBoton_Click(i);
        });
    }
    cmdBoton[1]->setDefault(true);
    auto ruta = new QHBoxLayout;
    ruta->addWidget(txtRuta, 1);
    ruta->addWidget(cmdBoton[0]);
    auto columnaMarco = new QVBoxLayout(marco);
    columnaMarco->addWidget(lblEtiqueta[0]);
    columnaMarco->addLayout(ruta);
    columnaMarco->addWidget(lblEtiqueta[1]);
    auto botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdBoton[1]);
    botones->addWidget(cmdBoton[2]);
    auto columna = new QVBoxLayout(this);
    columna->addWidget(marco);
    columna->addLayout(botones);
    resize(520, sizeHint().height());
}

void F_BUSCAR_BD::showEvent(QShowEvent *event)
{
    // A dialog gets a show event each time it is shown again. The flag keeps a later one from
    // writing strBDE over a path the user has typed; it also means that members changed after the
    // first showing do not reach the widgets.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_BUSCAR_BD::Form_Load()
{
    booAceptado = false;
    qv::trap(QStringLiteral("Form Load"), [&] {
        if (booRecuperarAnoAnterior) {
            lblEtiqueta[0]->setText(QStringLiteral("Indique la ubicación del archivo ") +
                                    ::QLM_FIC::strExtraerNombreFichero(strBDE) +
                                    QStringLiteral(" si desea importar los datos que tenía grabados en la versión "
                                                   "anterior."));
            setWindowTitle(strAplicacion + QStringLiteral(" - Recuperación de datos de la versión anterior."));
        } else {
            lblEtiqueta[0]->setText(strMensaje);
            setWindowTitle(strTitulo);
            // Any language other than "E" keeps the Spanish captions given by the constructor.
            if (strIdioma == u"E") {
                cmdBoton[1]->setText(QStringLiteral("&Onartu"));
                cmdBoton[2]->setText(QStringLiteral("&Utzi"));
                cmdBoton[0]->setText(QStringLiteral("&Bilatu"));
            }
            // The note speaks of a process that can be run only now, which concerns the recovery,
            // so general use hides it.
            lblEtiqueta[1]->hide();
        }
        txtRuta->setText(strBDE);
    });
}

void F_BUSCAR_BD::cmdBoton_Click(int p_intIndice)
{
    qv::trap(QStringLiteral("Buscar Base de Datos"), [&] {
        switch (p_intIndice) {
        case 0: {
            // Cancelling changes nothing and shows nothing.
            const QString strElegido = qv::ui::chooseFileToOpen(this, windowTitle(), txtRuta->text(), strFiltro, 2);
            if (!strElegido.isEmpty())
                txtRuta->setText(strElegido);
            break;
        }
        case 1: {
            // Existence is tested before the name. Either refusal leaves the dialog open, the
            // focus in the box and strBDE as it was.
            if (!::QLM_FIC::booExisteFichero(txtRuta->text())) {
                qv::MsgBox(strErrorFicheroInexistente, qv::vbInformation, windowTitle());
                txtRuta->setFocus();
                return;
            }
            // The folder may differ, the file name may not. Both sides are trimmed and put in
            // capitals, so "Datos.mdb" chosen by the user matches a proposed "DATOS.MDB".
            const QString strEsperado = ::QLM_FIC::strExtraerNombreFichero(strBDE).trimmed().toUpper();
            if (::QLM_FIC::strExtraerNombreFichero(txtRuta->text()).trimmed().toUpper() != strEsperado) {
                qv::MsgBox(strErrorNombreFichero + QStringLiteral(" '") + strEsperado + u'\'', qv::vbInformation,
                           windowTitle());
                txtRuta->setFocus();
                return;
            }
            // The one place that overwrites strBDE: after a cancel the caller still finds the
            // proposed path in it.
            strBDE = txtRuta->text();
            booAceptado = true;
            accept();
            break;
        }
        case 2: reject(); break;
        }
    });
}

} // namespace tolve
