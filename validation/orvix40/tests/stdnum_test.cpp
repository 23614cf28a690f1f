// The control letters of NIF and NIE numbers, the control characters of
// CIF numbers and the control digits of bank accounts, cross-checked with
// Debian's python3-stdnum over a generated table. The cases where our rules
// knowingly differ are counted apart, each with its reason.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>

#include <iostream>

#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "validation/orvix40/clsvalbanco.h"
#include "validation/orvix40/clsvalnif.h"

namespace {

// Debian's interpreter, which sees the packaged module whatever python3
// comes first on the path.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kCasos = QStringLiteral(QV_TEST_DATA_DIR "/stdnum_casos.py");

bool booNifCorrecto(const QString &texto, bool comoEntidad)
{
    orvix40::clsValNIF v;
    if (comoEntidad)
        v.setStrValorCIF(texto);
    else
        v.setStrValorNIF(texto);
    return v.booVal_Correcto();
}

bool booCuentaCorrecta(const QString &texto)
{
    orvix40::clsValBanco v;
    v.setStrEntidad(texto.mid(0, 4));
    v.setStrSucursal(texto.mid(4, 4));
    v.setStrDC(texto.mid(8, 2));
    v.setStrCuenta(texto.mid(10));
    return v.booValidar();
}

bool booCeros(QStringView texto)
{
    return texto.count(u'0') == texto.size();
}

// Why our rules knowingly differ from the module's on a case it accepts or
// refuses; empty when they must agree.
QString strDiferencia(const QString &modulo, const QString &texto, bool validoStdnum)
{
    const QChar primero = texto[0];
    if (modulo == "dni" && validoStdnum && QStringView(texto).mid(0, 8).toInt() == 1)
        return "a person's number 1 gets no control letter";
    if ((modulo == "nie" || modulo == "nif") && validoStdnum && QStringView(texto).mid(1, 7).toInt() == 1)
        return "a person's number 1 gets no control letter";
    if (modulo == "nie" && (primero == u'Y' || primero == u'Z'))
        return "Y and Z are no kind letters of a person's number";
    if (modulo == "cif" && QStringLiteral("JRUV").contains(primero))
        return "J, R, U and V are no kind letters of an entity's number";
    if (modulo == "cif" && validoStdnum && QStringLiteral("NPQS").contains(primero) && texto.back().isDigit())
        return "kinds N, P, Q and S take the control letter only";
    if (modulo == "ccc" && validoStdnum &&
        (booCeros(QStringView(texto).mid(0, 4)) || booCeros(QStringView(texto).mid(10))))
        return "a zero entity or account is never valid";
    return QString();
}

} // namespace

TEST(Stdnum, ControlCharactersAgreeWithDebiansStdnumOutsideTheKnownDifferences)
{
    ASSERT_TRUE(QFileInfo::exists(kPython)) << "python3 is installed by scripts/install-deps";
    const QString tabla = qv::testing::outputOf(kPython, {kCasos, "847", "1000"}, 300000);
    ASSERT_FALSE(tabla.startsWith('<')) << tabla.toStdString() << " (python3-stdnum comes with scripts/install-deps)";

    QMap<QString, int> comparados;
    QMap<QString, int> apartados;
    int desacuerdos = 0;
    for (const QString &linea : tabla.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList campos = linea.split(u'\t');
        ASSERT_EQ(campos.size(), 3) << linea.toStdString();
        const QString &modulo = campos[0];
        const QString &texto = campos[1];
        const bool validoStdnum = campos[2] == "1";
        const QString diferencia = strDiferencia(modulo, texto, validoStdnum);
        if (!diferencia.isEmpty()) {
            ++apartados[diferencia];
            continue;
        }
        bool nuestro = false;
        if (modulo == "ccc")
            nuestro = booCuentaCorrecta(texto);
        else
            nuestro = booNifCorrecto(texto, modulo == "cif");
        ++comparados[modulo];
        if (nuestro != validoStdnum && ++desacuerdos <= 20)
            ADD_FAILURE() << modulo.toStdString() << " " << texto.toStdString() << ": stdnum " << validoStdnum
                          << ", ours " << nuestro;
    }
    EXPECT_EQ(desacuerdos, 0);
    int total = 0;
    for (auto i = comparados.cbegin(); i != comparados.cend(); ++i) {
        std::cout << "compared " << i.key().toStdString() << ": " << i.value() << "\n";
        total += i.value();
    }
    for (auto i = apartados.cbegin(); i != apartados.cend(); ++i)
        std::cout << "left out (" << i.key().toStdString() << "): " << i.value() << "\n";
    EXPECT_GT(total, 50000);
    // Every module's valid and invalid cases were compared.
    for (const char *modulo : {"dni", "nie", "nif", "cif", "ccc"})
        EXPECT_GT(comparados.value(modulo), 1000) << modulo;
}
