// The tests that print on the recording printer: one printer, "Impresora de
// pruebas", installed for the test, and what was drawn read back as
// "text@x,y" (y the field's Y: the text cell of 8-point Courier New begins
// 10 + 161 - its height below it, so that it ends 171 twips below) and
// "picture@x,y".
#pragma once

#include <QStringList>

#include "platform/core/vb.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "printing/gesiimg/tests/procesadorfixture.h"

namespace gesiimg::testing {

inline qint32 arriba(qint32 y)
{
    const auto fuente = qv::printer::resolveFont(QStringLiteral("COURIER NEW"), 8, false);
    return y + 10 + 161 - qv::vb::roundToLong(fuente->height);
}

inline QStringList textos(const qv::printer::RecordedPage &pagina)
{
    QStringList t;
    for (const auto &texto : pagina.texts)
        t << QStringLiteral("%1@%2,%3")
                 .arg(texto.text.trimmed())
                 .arg(qRound(texto.topLeft.x()))
                 .arg(qRound(texto.topLeft.y()) - arriba(0));
    return t;
}

inline QStringList imagenes(const qv::printer::RecordedPage &pagina)
{
    QStringList i;
    for (const auto &p : pagina.pictures)
        i << QStringLiteral("%1@%2,%3").arg(p.picture.name()).arg(qRound(p.target.x())).arg(qRound(p.target.y()));
    return i;
}

class ImpresoraTest : public ProcesadorTest
{
protected:
    ImpresoraTest() : sistema(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora de pruebas"}))
    {
        qv::printer::setPrintSystem(sistema);
        pi = iniciar();
    }
    ~ImpresoraTest() override { qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>()); }

    const QList<qv::printer::RecordedPage> &paginas() const { return sistema->jobs().last().pages; }

    std::shared_ptr<qv::printer::RecordingPrintSystem> sistema;
    std::shared_ptr<ClsProcesadorImpresion> pi;
};

} // namespace gesiimg::testing
