// The preview window of a print file: each printable page's image with its
// values drawn on it at the image's own size, its sheet number and
// description, buttons for the first, previous, next and last page, a page
// number box, the page list, a pad and mouse dragging to move the page, and
// draft prints of chosen pages. The processor's preview members open it:
// they set the public fields, show it, wait until booActivo turns False and
// read booImprimir (closed with its first button).
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "printing/gesiimg/registrosimpresion.h"
#include "printing/gesiimg/visorpagina.h"

namespace gesiimg {

class ClsProcesadorImpresion;

class QV_EXPORT F_PREVIEW : public VisorPagina
{
    Q_OBJECT

public:
    explicit F_PREVIEW(QWidget *parent = nullptr);
    ~F_PREVIEW() override;

    // Set by the opener before the window is shown.
    QString strImpresora;
    // Trimmed and upper-cased; empty: drafts replace nothing.
    QString strReferencia;
    bool booMostrarEjemplarNoValido = false;
    ClsProcesadorImpresion *objPI = nullptr;
    QString strFichero;
    // 0 free, 1 draft, 2 return.
    qint32 lngTipoPreview = 0;

    // Read by the opener, with booActivo.
    bool booImprimir = false;

    // Whether the page shown (lngPaginaMostrada, its position in the page
    // index) loaded.
    bool booPaginaCargada() const { return bool(m_colPaginaActual); }

protected:
    qint32 lngPaginas() const override;
    void CargarPagina(qint32 p_lngPagina, bool p_booCentrar) override;
    void BuscarPagina() override;
    void ImprimirBorrador() override;
    void cmd_Click(int p_intIndex) override;
    bool booHayPaginas() const override { return bool(m_colIndicePaginas); }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Descargar() override;
    void MarcarReferenciaBorrador(PaginaImpresion &p_Pagina) const;

    std::shared_ptr<ListaRegistrosImpresion> m_colIndicePaginas;
    std::shared_ptr<RegistroImpresion> m_colRegistroDOC;
    std::shared_ptr<PaginaImpresion> m_colPaginaActual;
};

} // namespace gesiimg
