// The windows of taxpayers and returns over the program's managers: the
// screen manager and the code lists as globals (the windows read them as the
// program's), a plain MDI frame to wait in, and a way to act in a window
// that a command opens and waits for.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

#include "main/clsdeclarante.h"
#include "main/f_declarante_lista.h"
#include "main/listas.h"
#include "main/tests/programafixture.h"
#include "main/tolve_main.h"
#include "platform/ui/mdiframe.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace ventanas_fixture {

class VentanasTest : public programa_fixture::ProgramaTest
{
protected:
    void SetUp() override
    {
        ProgramaTest::SetUp();
        tolve::goGestorPantallas = std::make_unique<gespan::clsGestorPantallas>();
        ASSERT_TRUE(tolve::goGestorPantallas->booCargarGestorPantallas(lectura));
        tolve::gcolListas = listas;
        marco.resize(1200, 900);
        marco.show();
        lanzador = std::make_unique<tolve::LanzadorListas>(marco, g, nullptr, [this] { return strIdioma; });
    }
    void TearDown() override
    {
        for (QWidget *w : marco.childForms())
            w->setProperty("qv_test_closing", true);
        lanzador.reset();
        tolve::goGestorPantallas.reset();
        tolve::gcolListas.reset();
        ProgramaTest::TearDown();
    }

    // The taxpayer list as the main window opens it, not waited for.
    tolve::F_DECLARANTE_LISTA *abrirLista(const QString &p_strNif = QString())
    {
        auto *lista = new tolve::F_DECLARANTE_LISTA(*lanzador);
        lista->strIdioma = strIdioma;
        auto declarante = std::make_shared<gesodao::ObjetoMEM>();
        tolve::clsDeclarante(g).booBAS_MEM(*declarante, p_strNif);
        lista->Datos.add(declarante, QStringLiteral("DECLARANTE"));
        lista->Form_Load();
        marco.addChild(lista, true);
        return lista;
    }

    // Once a window of that class shows and is active, acts in it (inside
    // the wait of the command that opened it).
    template <class W> void cuando(std::function<void(W *)> p_Accion)
    {
        auto *reloj = new QTimer(&marco);
        reloj->setInterval(5);
        QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, p_Accion] {
            for (QWidget *w : QApplication::allWidgets()) {
                auto *v = qobject_cast<W *>(w);
                if (v && v->isVisible() && v->booActivo) {
                    reloj->stop();
                    reloj->deleteLater();
                    p_Accion(v);
                    return;
                }
            }
        });
        reloj->start();
    }

    QString strIdioma = QStringLiteral("C");
    qv::ui::MdiFrame marco;
    std::unique_ptr<tolve::LanzadorListas> lanzador;
};

} // namespace ventanas_fixture
