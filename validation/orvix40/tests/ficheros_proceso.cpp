// A second process for the tests of the temporary and unique files: it
// makes names and reserves codes as another program would, so the tests see
// several holders at once, a holder killed while it holds, and a holder
// without root's rights.
//   qvorvix40_ficheros [--nobody] unicos FOLDER PREFIX LENGTH ROUNDS
//       reserves and releases a code ROUNDS times; while it holds a code it
//       owns FOLDER/tenidos/<code>, made exclusively, so a second holder of
//       the same code fails to make it (exit 3)
//   qvorvix40_ficheros [--nobody] reservar FOLDER PREFIX LENGTH
//       reserves one code, writes into its file, prints the code and holds
//       it until killed
//   qvorvix40_ficheros [--nobody] temporales FOLDER PREFIX COUNT
//       makes COUNT temporary names and prints each
// --nobody drops root's rights first.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "validation/orvix40/clsficherotemporal.h"
#include "validation/orvix40/clsficherounico.h"

namespace {

bool dropRoot()
{
    if (::geteuid() != 0)
        return true;
    return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

void say(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--nobody") == 0) {
        if (!dropRoot())
            return 2;
        ++first;
    }
    if (argc - first < 4)
        return 2;
    const char *command = argv[first];
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[first + i]); };
    const QString folder = arg(1);

    if (std::strcmp(command, "unicos") == 0 && argc - first == 5) {
        const QString held = QDir(folder).filePath("tenidos");
        QDir().mkpath(held);
        const int rounds = arg(4).toInt();
        orvix40::clsFicheroUnico unico;
        for (int n = 0; n < rounds; ++n) {
            if (unico.strCrear(folder, arg(2), arg(3).toShort(), ".TXT").isEmpty())
                return 1;
            const QString mark = QDir(held).filePath(unico.strCodigo());
            if (!QDir().mkdir(mark)) {
                say("two holders of " + unico.strCodigo());
                return 3;
            }
            if (n % 7 == 0)
                QThread::usleep(200);
            QDir().rmdir(mark);
            unico.booBorrar();
        }
        return 0;
    }
    if (std::strcmp(command, "reservar") == 0 && argc - first == 4) {
        orvix40::clsFicheroUnico unico;
        const QString name = unico.strCrear(folder, arg(2), arg(3).toShort(), ".TXT");
        if (name.isEmpty())
            return 1;
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write("ocupado\n") != 8)
            return 1;
        file.close();
        say(unico.strCodigo());
        for (;;)
            QThread::sleep(1);
    }
    if (std::strcmp(command, "temporales") == 0 && argc - first == 4) {
        const int count = arg(3).toInt();
        for (int n = 0; n < count; ++n) {
            orvix40::clsFicheroTemporal temporal;
            const QString name = temporal.strCrear(folder, arg(2));
            if (name.isEmpty())
                return 1;
            say(name);
        }
        return 0;
    }
    return 2;
}
