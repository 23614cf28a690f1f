// The start-up's check of a document's print definitions: one fixture per
// fault that would lose the rows of a long text (a text width below 1, an
// annex code blank or naming no annex page, an annex page whose first list
// is another, that lists several lists, or that two lists share). The start
// goes on with one box that names the fault; sound definitions say nothing.

#include <gtest/gtest.h>

#include "documents/daqv06/principal.h"
#include "documents/daqv06/tests/bibliotecafixture.h"

namespace daqv06 {
namespace {

// A letter of one normal page whose list L1 continues on the annex page A1,
// which lists it.
const char kDefiniciones[] = R"(
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, ANEXO) VALUES
    ('PRB', 'P1', 1, 'Escrito', 'Idazkia', 'P1.SVG', 'P1E.SVG', 'N'),
    ('PRB', 'A1', 2, 'Anexo', 'Eranskina', 'A1.SVG', 'A1E.SVG', 'S');
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, NUM_LINEAS, SALTO, ID_PAGINA_ADICIONAL, ADI_NUM_LINEAS)
VALUES ('PRB', 'P1', 'L1', 5, 200, 'A1', 30);
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, LST_ID, LST_TIPO) VALUES
    ('PRB', 'P1', 500, 3000, 1, 60, 'L1', 'DETALLE'), ('PRB', 'P1', 500, 9000, 2, 3, 'L1', 'TOTAL'),
    ('PRB', 'A1', 500, 1000, 1, 60, 'L1', 'DETALLE');
)";

class ComprobacionImpresionTest : public testing::BibliotecaTest
{
protected:
    ComprobacionImpresionTest() { definirPrueba(QString::fromUtf8(kDefiniciones)); }
};

TEST_F(ComprobacionImpresionTest, SoundDefinitionsSayNothing)
{
    EXPECT_TRUE(booInicializarGestores(false, QStringLiteral("PRB"), QStringLiteral("C")));
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
}

TEST_F(ComprobacionImpresionTest, EachFaultIsToldAndTheStartGoesOn)
{
    const QList<std::pair<const char *, const char *>> casos = {
        {"UPDATE MI_DEFIMP_CAMPOS SET NUM = 0 WHERE ID_DOCUMENTO = 'PRB' AND ID_PAGINA = 'P1' AND LST_TIPO = "
         "'DETALLE';",
         "La lista 'L1' de la página 'P1' tiene un texto de ancho menor que 1."},
        {"UPDATE MI_DEFIMP_LISTAS SET ID_PAGINA_ADICIONAL = '' WHERE ID_DOCUMENTO = 'PRB' AND ID_PAGINA = 'P1';",
         "La lista 'L1' de la página 'P1' no tiene página anexa."},
        {"UPDATE MI_DEFIMP_LISTAS SET ID_PAGINA_ADICIONAL = 'A9' WHERE ID_DOCUMENTO = 'PRB' AND ID_PAGINA = 'P1';",
         "La lista 'L1' de la página 'P1' continúa en la página anexa 'A9', que no existe."},
        {"INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, NUM_LINEAS, SALTO) "
         "VALUES ('PRB', 'A1', 'L0', 10, 200);"
         "INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, LST_ID, LST_TIPO) "
         "VALUES ('PRB', 'A1', 500, 8000, 3, 60, 'L0', 'DETALLE');",
         "La página anexa 'A1' continúa la lista 'L0' y no 'L1'.\r\n"
         "La página anexa 'A1' tiene 2 listas en lugar de una."},
        {"INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, NUM_LINEAS, SALTO, ID_PAGINA_ADICIONAL, "
         "ADI_NUM_LINEAS) VALUES ('PRB', 'P1', 'L4', 5, 200, 'A1', 30);"
         "INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, LST_ID, LST_TIPO) "
         "VALUES ('PRB', 'P1', 500, 6000, 4, 60, 'L4', 'DETALLE');",
         "La página anexa 'A1' tiene 2 listas en lugar de una.\r\n"
         "La lista 'L4' de la página 'P1' continúa en la página anexa 'A1', que ya continúa la lista 'P1/L1'."},
    };
    for (const auto &[cambio, fallo] : casos) {
        SCOPED_TRACE(fallo);
        definirPrueba(QString::fromUtf8(kDefiniciones) + QString::fromUtf8(cambio));
        boxes.clear();
        EXPECT_TRUE(booInicializarGestores(false, QStringLiteral("PRB"), QStringLiteral("C")));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Inicializar"));
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("El documento 'PRB' no se podrá imprimir:\r\n") + QString::fromUtf8(fallo));
        DescargarGestores();
    }
}

} // namespace
} // namespace daqv06
