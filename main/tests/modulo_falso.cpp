// A stand-in for the print module: started as the filing run starts it, with
// the parameters file as its one argument, it does what QV_MODULO_FALSO asks
// and writes the error file the parameters name:
//   men        a warning and a message, closed by "101", exit 0
//   grv        a severe error, closed by "102", exit 0
//   grv1       the same, exit 1
//   salida1    a message closed by "101", exit 1
//   vacio      nothing, exit 0
//   sincierre  a message and no closing entry, exit 0
//   matar      killed by SIGKILL before it writes
//   esperar    blocked (as on a box nobody answers) for a minute
// With QV_MODULO_ARGUMENTOS set it first writes its arguments there, one a
// line; with QV_MODULO_BORRAR ("data base|counter") it deletes that return
// of the user data base, as another workstation would meanwhile; with
// QV_MODULO_FIN it makes that file just before it ends.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/store/database.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString parametro(const QString &fichero, const QString &clave)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &linea : f.readAll().split('\n')) {
        const QString texto = QString::fromLatin1(linea).trimmed();
        if (texto.section(u'=', 0, 0).trimmed().compare(clave, Qt::CaseInsensitive) == 0)
            return texto.section(u'=', 1).trimmed();
    }
    return {};
}

QByteArray registro(int correlativo, const char *codigo, const char *tipo, const char *texto)
{
    return QStringLiteral("%1 %2 %3 %4 %5\r\n")
        .arg(correlativo, 5, 10, QLatin1Char('0'))
        .arg(QString(), -10)
        .arg(QString::fromLatin1(codigo), 3)
        .arg(QString::fromLatin1(tipo), -5)
        .arg(QString::fromLatin1(texto), -100)
        .toLatin1();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    if (const char *destino = std::getenv("QV_MODULO_ARGUMENTOS")) {
        QFile f(QString::fromLocal8Bit(destino));
        if (f.open(QIODevice::WriteOnly))
            f.write(argumentos.join(u'\n').toLocal8Bit());
    }
    if (argumentos.size() != 1)
        return 2;
    if (const QByteArray borrar = qgetenv("QV_MODULO_BORRAR"); !borrar.isEmpty()) {
        const QString texto = QString::fromLocal8Bit(borrar);
        qv::store::Database::open(texto.section(u'|', 0, 0))
            ->execute(QStringLiteral("DELETE FROM [DECLARACION 847] WHERE CONTADOR = ?"),
                      {qint32(texto.section(u'|', 1).toInt())});
    }
    const QByteArray modo = qgetenv("QV_MODULO_FALSO");
    if (modo == "matar")
        ::raise(SIGKILL);
    if (modo == "esperar") {
        ::sleep(60);
        return 0;
    }
    QFile errores(parametro(argumentos.first(), QStringLiteral("FICHEROERRORES")));
    if (!errores.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 3;
    if (modo == "men") {
        errores.write(registro(1, "005", "AVI", "Aviso de la declaracion"));
        errores.write("\r\n");
        errores.write(registro(2, "010", "MEN", "Mensaje de la declaracion"));
        errores.write(registro(0, "101", "MEN", "Proceso terminado correctamente."));
    } else if (modo == "grv" || modo == "grv1") {
        errores.write(registro(1, "099", "GRV", "La declaracion no se ha impreso"));
        errores.write(registro(0, "102", "GRV", "El proceso no ha terminado correctamente."));
    } else if (modo == "salida1") {
        errores.write(registro(0, "101", "MEN", "Proceso terminado correctamente."));
    } else if (modo == "sincierre") {
        errores.write(registro(1, "010", "MEN", "Mensaje de la declaracion"));
    }
    errores.close();
    if (const QByteArray fin = qgetenv("QV_MODULO_FIN"); !fin.isEmpty())
        QFile(QString::fromLocal8Bit(fin)).open(QIODevice::WriteOnly);
    return modo == "grv1" || modo == "salida1" ? 1 : 0;
}
