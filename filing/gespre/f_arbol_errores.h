// The window of the error tree: the groups and their findings as a tree
// (at most 1000 groups), and a printed listing of what the tree shows (at
// most 5000 nodes), each line at most 110 characters, wrapped under the
// text after its first colon. It works on the tree's own collection of
// groups and keeps it. Its texts come from the message manager given.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

#include "common/gesmsg/clsgesmsg.h"
#include "filing/gespre/clsarbolerrores.h"
#include "platform/core/export.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace qv::ui {
class ImageList;
}

namespace gespre {

class QV_EXPORT F_ARBOL_ERRORES : public QDialog
{
    Q_OBJECT

public:
    // Groups shown, nodes listed, characters of a listing line, lines of a page.
    static constexpr int kMaximoGrupos = 1000;
    static constexpr int kMaximoNodosListado = 5000;
    static constexpr int kAnchoLinea = 110;
    static constexpr int kLineasPagina = 78;

    explicit F_ARBOL_ERRORES(QWidget *parent = nullptr);
    ~F_ARBOL_ERRORES() override;

    std::shared_ptr<gesmsg::clsGesMSG> objGestorMensajes;
    ColeccionGruposRef colErrores;
    QString strModelo;
    qint32 lngTamaLetraListado = 8;

    // The text of an error's line: field and colon, message, value between
    // apostrophes, those that are not empty; empty when all three are.
    static QString strTextoError(const colTernaError &p_Error);
    // Where a line is cut to fit the width: the last blank at or before it,
    // or the width itself.
    static qint32 lngCalcularPosicionCorte(const QString &p_strTexto, qint32 p_lngAncho);
    static void SepararEnTrozos(const QString &p_strTexto, qint32 p_lngAncho, QStringList &p_colTrozos);
    // The listing's lines, from the tree as it shows now.
    QStringList colLineasListado() const;
    // The eight lines of a page's header.
    QStringList colCabeceras(const QString &p_strFecha, const QString &p_strHora, const QString &p_strTitulo,
                             qint32 p_lngPagina, qint32 p_lngPaginas, const QString &p_strModelo) const;
    // Prints the listing on the printer chosen in the list.
    void cmdImprimir_Click();

    QGroupBox *Fra;
    QTreeWidget *Arbol;
    QComboBox *cboImpresoras;
    QPushButton *cmdImprimir;
    qv::ui::ImageList *Imagenes;
    QPushButton *cmd4;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void CargarComboImpresoras();
    void SeleccionarImpresora();
    void ImprimirCabeceras(const QString &p_strFecha, const QString &p_strHora, const QString &p_strTitulo,
                           qint32 p_lngPagina, qint32 p_lngPaginas, const QString &p_strModelo);
    QString strMensaje(const char *p_strCodigo) const;

    bool m_booCargado = false;
};

} // namespace gespre
