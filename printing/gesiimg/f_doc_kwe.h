// The package viewer: the documents of a package file page by page, each
// page its preprinted image with its values drawn in. From its toolbar the
// user opens another package, saves the document shown as a package file,
// chooses a page from the list or prints draft copies of chosen pages (one
// print job a page); the navigation row, the move pad and the mouse move
// between pages and move the page. Only the package manager opens it: it
// sets objGesDoc, opens a file with booAbrirDocumento(file, False), shows
// the window and waits until booActivo turns False. The window refuses to
// close while a page loads, a package opens or saves, the page list is open
// or a draft prints. Its texts are the print processor's messages.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/store/database.h"
#include "printing/gesiimg/tiposkwe.h"
#include "printing/gesiimg/visorpagina.h"

class QToolBar;
class QAction;

namespace gesiimg {

class ClsProcesadorImpresion;
class clsGesDocKWE;
class clsFTP;

class QV_EXPORT F_DOC_KWE : public VisorPagina
{
    Q_OBJECT

public:
    explicit F_DOC_KWE(QWidget *parent = nullptr);
    ~F_DOC_KWE() override;

    // Set by the opener before anything else.
    clsGesDocKWE *objGesDoc = nullptr;
    // The printer the draft print proposes (empty: the default one).
    QString strImpresora;

    // With an empty name, the open dialog. With p_booMostrar, the first page
    // of the document opened is shown.
    bool booAbrirDocumento(const QString &p_strArchivo, bool p_booMostrar);

    // Remembered in section "Opciones" of the manager's INI file; a folder
    // that does not exist is neither offered nor remembered.
    QString strCarpetaAbrir() const;
    void strCarpetaAbrir(const QString &p_strCarpeta);
    QString strCarpetaGuardar() const;
    void strCarpetaGuardar(const QString &p_strCarpeta);

    // The manager's members of the same names.
    ClsProcesadorImpresion *objPI() const;
    std::shared_ptr<clsFTP> objFTP() const;
    qv::store::DatabaseRef objDTB() const;
    QString strArchivoINI() const;
    QString strBiblioteca() const;
    // The document shown; none when nothing is loaded.
    std::shared_ptr<clsDocKWE> objDocKWE() const;

    QToolBar *Toolbar1;
    // By key: "ABRIR", "GUARDAR", "BUSCAR", "IMPRIMIR", "SALIR".
    QAction *botonToolbar(const QString &p_strClave) const;

protected:
    qint32 lngPaginas() const override;
    void CargarPagina(qint32 p_lngPagina, bool p_booCentrar) override;
    void BuscarPagina() override;
    void ImprimirBorrador() override;
    void cmd_Click(int p_intIndex) override;
    bool booVistaPreviaTeclas() const override { return false; }
    // An open, a save, the page list or a draft print still uses the
    // documents.
    bool booTareasEnCurso() const override { return m_intTareas > 0; }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Descargar() override;
    bool booAbrir(const QString &p_strArchivo, bool p_booMostrar);
    void Toolbar1_ButtonClick(const QString &p_strClave);
    void Guardar();
    void Cerrar();
    QString strMensaje(const QString &p_strCodigo) const;
    std::shared_ptr<ListaRegistrosImpresion> colPropiedadesPaginas() const;
    QString strCarpetaRecordada(const QString &p_strClave) const;
    void RecordarCarpeta(const QString &p_strClave, const QString &p_strCarpeta);

    std::shared_ptr<ListaDocumentosKWE> m_colDocumentos;
    qint32 m_lngDocumento = 0;
    // An open, a save, the page list or a draft print that runs.
    int m_intTareas = 0;
    QList<QAction *> m_colBotones;
};

} // namespace gesiimg
