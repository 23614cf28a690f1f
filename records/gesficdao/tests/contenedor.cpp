// A second process for the tests of the container and the custom formats
// file: appends to a container as another program would, is killed in the
// middle of an append or of a save, and runs under another user id. Exits 0
// when everything it did reported success.
//   qvficheros_contenedor [USER] agregar CONTENEDOR CARPETA PREFIJO N
//       appends N files of its own (PREFIJO_1.DAT ...), made in CARPETA
//   qvficheros_contenedor matar CONTENEDOR FICHERO
//       appends FICHERO slowly, saying "copiando" once the copy has begun,
//       until it is killed
//   qvficheros_contenedor guardar FICHERO_INI
//       saves a file of 20 formats of 50 fields again and again, their
//       descriptions all "A" then all "B", saying "guardado" after each
// USER (--nobody, --second-user) drops root's rights first.
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstring>

#include "platform/testing/users.h"
#include "records/gesficdao/clsficheromultiple.h"
#include "records/gesficdao/clsfpfichero.h"
#include "records/gesficdao/tests/fpfixture.h"

namespace {

void copiando(qint64)
{
    static bool dicho = false;
    if (!dicho) {
        std::printf("copiando\n");
        std::fflush(stdout);
        dicho = true;
    }
    QThread::msleep(2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first) || argc - first < 2)
        return 2;
    const char *orden = argv[first];
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[first + i]); };

    if (std::strcmp(orden, "agregar") == 0 && argc - first == 5) {
        gesficdao::clsFicheroMultiple c;
        if (!c.booAbrir(arg(1)))
            return 3;
        bool booBien = true;
        for (int i = 1; i <= arg(4).toInt(); ++i) {
            const QString fichero = arg(2) + u'/' + arg(3) + u'_' + QString::number(i) + QStringLiteral(".DAT");
            QFile f(fichero);
            if (!f.open(QIODevice::WriteOnly) || f.write(gesficdao_testing::contenido(arg(3), i)) < 0)
                return 4;
            f.close();
            booBien = c.booAgregarFichero(fichero, arg(3) + u' ' + QString::number(i)) && booBien;
        }
        return booBien ? 0 : 1;
    }
    if (std::strcmp(orden, "matar") == 0 && argc - first == 3) {
        gesficdao::clsFicheroMultiple c;
        if (!c.booAbrir(arg(1)))
            return 3;
        gesficdao::clsFicheroMultiple::alCopiarPieza = copiando;
        c.booAgregarFichero(arg(2), QStringLiteral("grande"));
        return 1;
    }
    if (std::strcmp(orden, "guardar") == 0 && argc - first == 2) {
        for (int ronda = 0; ronda < 100000; ++ronda) {
            gesficdao::clsFPFichero f;
            gesficdao_testing::llenar(f, 20, 50, ronda % 2 ? QStringLiteral("B") : QStringLiteral("A"));
            if (!f.booGuardar(arg(1)))
                return 1;
            std::printf("guardado\n");
            std::fflush(stdout);
        }
        return 1;
    }
    return 2;
}
