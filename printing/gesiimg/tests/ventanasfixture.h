// The tests of the print processor's windows: print files of a few pages
// (page i holds "HOJA-i" in its first field), the preview window opened on
// one as the processor opens it, and what the windows show.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "printing/gesiimg/f_preview.h"
#include "printing/gesiimg/tests/impresorafixture.h"

namespace gesiimg::testing {

class VentanasTest : public ImpresoraTest
{
protected:
    ~VentanasTest() override
    {
        for (const auto &m : m_modos)
            m->DestruirCarpetasTemporales();
    }

    // A print file of n pages of the taxpayer's sheet, in the processor's
    // language.
    QString fichero(int n, ClsProcesadorImpresion *p_objPi = nullptr)
    {
        ClsProcesadorImpresion &objPi = p_objPi ? *p_objPi : *pi;
        auto modo = objPi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QStringLiteral("R"), true);
        for (int i = 1; i <= n; ++i)
            modo->ImprimirPagina(*valores({{1, QStringLiteral("HOJA-%1").arg(i)}, {2, QStringLiteral("12,5")}}),
                                 QStringLiteral("D02"), QStringLiteral("Contribuyente"), false, qv::Collection());
        modo->FinalizarDocumento();
        m_modos << modo;
        return modo->strFicheroDOC();
    }

    // The preview of the file as the processor opens it, its first page shown.
    std::unique_ptr<F_PREVIEW> abrir(const QString &p_strFichero, qint32 p_lngTipo = 0,
                                     const QString &p_strReferencia = QString(), bool p_booMarca = false,
                                     ClsProcesadorImpresion *p_objPi = nullptr)
    {
        auto frm = std::make_unique<F_PREVIEW>();
        frm->strImpresora = QStringLiteral("Impresora de pruebas");
        frm->strReferencia = p_strReferencia;
        frm->booMostrarEjemplarNoValido = p_booMarca;
        frm->objPI = p_objPi ? p_objPi : pi.get();
        frm->strFichero = p_strFichero;
        frm->lngTipoPreview = p_lngTipo;
        frm->show();
        const F_PREVIEW *f = frm.get();
        EXPECT_TRUE(QTest::qWaitFor([f] { return f->booActivado(); }, 5000));
        return frm;
    }

    // Which of first, previous, next, last, draft print and page list are enabled.
    static QString habilitados(const F_PREVIEW &p_frm)
    {
        QString s;
        for (int i : {0, 1, 2, 3, 4, 6})
            s += p_frm.cmdPaginacion[i]->isEnabled() ? u'1' : u'0';
        return s;
    }

private:
    QList<std::shared_ptr<ClsProcesadorImpresion>> m_modos;
};

} // namespace gesiimg::testing
